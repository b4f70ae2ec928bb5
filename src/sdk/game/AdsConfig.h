#pragma once
// The records of "Config/AdsConfig.json" (member names as the file spells
// them, "adsFiletr" included).

#include <string>
#include <vector>

struct AdsFilter {
    int type = 0;       // 1 first-show filter, 2 count filter; others ignored
    std::string abKey;  // member of the "serverIdKey" remote content that may override defaultValue
    int defaultValue = 0;
};

struct AdsInfo {
    std::string adsName;      // ad type name for full/rewarded ads; empty switches a banner/app-open ad off
    int adsId = 0;            // the host's position number
    std::string adsServerId;  // the placement's name
    std::vector<AdsFilter> adsFiletr;
};

struct Ads {
    std::string serverIdKey;
    std::string adsIntervalKey;
    AdsInfo bannerAds;
    AdsInfo openAds;
    std::vector<AdsInfo> fullAds;
    std::vector<AdsInfo> rewardAds;
};
