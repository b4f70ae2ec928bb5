#pragma once
// Builds one placement per configured ad and maps the game's ad types to them
// by name. Entry i of FullAds / RewardAds belongs to entry i of the
// configuration's "fullAds" / "rewardAds".

#include <memory>
#include <string>
#include <vector>

#include "sdk/AdFilterTime.h"
#include "sdk/BannerAd.h"
#include "sdk/FullAd.h"
#include "sdk/OpenAd.h"
#include "sdk/RewardAd.h"
#include "sdk/game/AdsConfig.h"
#include "sdk/game/FullAdsType.h"
#include "sdk/game/RewardAdsType.h"

class AdsManager {
public:
    static inline std::string ServerIdName;
    static inline const Ads* ads = nullptr;
    static inline std::unique_ptr<BannerAd> bannerAd;
    static inline std::unique_ptr<OpenAd> openAd;
    static inline std::vector<std::unique_ptr<FullAd>> FullAds;
    static inline std::vector<std::unique_ptr<RewardAd>> RewardAds;

    static void InitOpenAds();
    static void Init();
    static void ShowBanner(bool isShow, AdEvent* adEvent = nullptr);
    static void ShowOpenAd(AdEvent* adEvent = nullptr);

    static void OnUIShow(FullAdsType adsType, AdEvent* adEvent = nullptr);
    static void OnUIShow(RewardAdsType adsType, AdEvent* adEvent = nullptr);
    static void OnAdClick(FullAdsType adsType, engine::Action rewardAction = nullptr,
                          engine::Action failAction = nullptr, AdEvent* adEvent = nullptr);
    static void OnAdClick(RewardAdsType adsType, engine::Action rewardAction = nullptr,
                          engine::Action failAction = nullptr, AdEvent* adEvent = nullptr);

    static void ResetForTests();

private:
    static const Ads& Config();
};
