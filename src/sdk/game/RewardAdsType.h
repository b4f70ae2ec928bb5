#pragma once
// The names by which screens ask for rewarded ads; matched by name to the ad
// configuration's "adsName".

enum class RewardAdsType {
    doubleDollar = 0,
    getExtraBox = 1,
    getExtraSkin = 2,
    reduceTime = 3,
    useTool = 4,
    giftAD = 5
};

inline const char* RewardAdsTypeName(RewardAdsType t) {
    switch (t) {
        case RewardAdsType::doubleDollar:
            return "doubleDollar";
        case RewardAdsType::getExtraBox:
            return "getExtraBox";
        case RewardAdsType::getExtraSkin:
            return "getExtraSkin";
        case RewardAdsType::reduceTime:
            return "reduceTime";
        case RewardAdsType::useTool:
            return "useTool";
        case RewardAdsType::giftAD:
            return "giftAD";
    }
    return "";
}
