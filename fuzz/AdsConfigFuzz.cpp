// Config/AdsConfig.json: the parser, then the ad manager building its
// placements and filters from what was read and serving every ad type once.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/Mgr.h"
#include "sdk/game/AdsData.h"
#include "sdk/game/AdsManager.h"
#include "sdk/game/SDKManager.h"

namespace {
// Never destroyed: the object slot table is a static of the engine library,
// which may be gone before a static of this file would be torn down.
engine::Engine* engineInstance = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    engine::PlayerPrefs::Store().Open(fuzzsupport::ScratchDir() / "prefs.json");
    engineInstance = new engine::Engine();
    SDKManager::ResetForTests();
    SDKManager::startCrashReporter = false;
    Mgr::platform = SdkPlatform::Desktop;
    SDKManager::OnGameInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problems;
    static Ads ads;
    ads = AdsData::Parse(fuzzsupport::Text(data, size), problems);

    AdsManager::ResetForTests();
    AdsManager::ads = &ads;
    engine::PlayerPrefs::Store().SetInt("InitOpenAds", 1);
    AdsManager::InitOpenAds();
    AdsManager::Init();
    AdsManager::ShowBanner(true);
    AdsManager::ShowOpenAd();
    for (auto t : {FullAdsType::noDouble, FullAdsType::noGetBox, FullAdsType::fail}) {
        AdsManager::OnUIShow(t);
        AdsManager::OnAdClick(
            t, [] {}, [] {});
    }
    for (auto t : {RewardAdsType::doubleDollar, RewardAdsType::getExtraBox, RewardAdsType::getExtraSkin,
                   RewardAdsType::reduceTime, RewardAdsType::useTool, RewardAdsType::giftAD}) {
        AdsManager::OnUIShow(t);
        AdsManager::OnAdClick(
            t, [] {}, [] {});
    }
    engineInstance->Tick(1 / 60.f);
    AdsManager::ResetForTests();
    return 0;
}
