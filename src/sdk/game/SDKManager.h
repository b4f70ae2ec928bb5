#pragma once
// The one SDK entry the rules and screens call: start-up, the loading bar's
// finish, ads by type, remote switches, tracking, jumps and sharing.

#include <string>

#include "engine/core/Object.h"
#include "sdk/AdEvent.h"
#include "sdk/SdkAb.h"
#include "sdk/Track.h"
#include "sdk/game/FullAdsType.h"
#include "sdk/game/LoadingFill.h"
#include "sdk/game/RewardAdsType.h"

class SdkLoadingBar;

class SDKManager {
public:
    // The crash-reporting application id: a setting, 10 characters by convention.
    static inline std::string CrashReportId = "SLOTDRIFT1";
    // Whether OnGameInit starts the crash reporter (tests switch it off).
    static inline bool startCrashReporter = true;
    static inline engine::Ref<SdkLoadingBar> _loadTween;

    static void OnGameInit();
    // Runs the loading bar to full (15 s, 3.5x once the host is ready), then
    // callback, the ad placements, the app-open ad and the host's "GameEnter".
    static void OnGameEnter(LoadingFill progress, engine::Action callback,
                            LoadingText progressText = nullptr);

    static bool IsSdkReady();
    static bool IsUpdateUser();
    template <class T>
    static T GetAB(const std::string& key, T defaultValue);
    static bool IsRateOpen() { return SdkAb::IsRateOpen(); }
    static bool IsFunOpen() { return SdkAb::AllowGameFun(); }
    static void AddAbListener(const AbAction& action);
    static void RemoveAbListener(const AbAction& action);

    static void Track512Commit(const std::string& name, const SdkValue& value1 = {},
                               const SdkValue& value2 = {}, const TrackParams& param = {});
    static void Track513Commit(const std::string& name, const SdkValue& value1 = {},
                               const SdkValue& value2 = {}, const TrackParams& param = {});

    static void Jump2Email(const std::string& email = "");
    static void Jump2PrivacyCenter(const std::string& url = "");
    static void Jump2TermsUse(const std::string& url = "");
    static void Jump2GpMark();
    static void Jump2FbPage();

    static void OnUIShow(FullAdsType adsType, AdEvent* adEvent = nullptr);
    static void OnUIShow(RewardAdsType adsType, AdEvent* adEvent = nullptr);
    // Rewarded: rewardAction when the host reports the reward, failAction on a
    // failure. Full-screen: rewardAction at once, shown or not. A type without
    // an entry in the ad configuration runs rewardAction at once.
    static void OnAdClick(FullAdsType adsType, engine::Action rewardAction = nullptr,
                          engine::Action failAction = nullptr, AdEvent* adEvent = nullptr);
    static void OnAdClick(RewardAdsType adsType, engine::Action rewardAction = nullptr,
                          engine::Action failAction = nullptr, AdEvent* adEvent = nullptr);

    static void CheckShare();
    static void EnterShare(int from);
    static void SetShareAppSwitch(bool open);
    static void AddShareListener(const ShareAction& action);
    static void RemoveShareListener(const ShareAction& action);

    // Forgets every SDK singleton (manager, switches, share, ads, dispatcher
    // queues are the engine's); tests start each case from a clean process state.
    static void ResetForTests();

private:
    static void Track(int16_t src, const std::string& name, const SdkValue& value1, const SdkValue& value2,
                      const TrackParams& param);
    static const std::string& ServerIdKey();
};

template <class T>
T SDKManager::GetAB(const std::string& key, T defaultValue) {
    return SdkAb::GetFunAb<T>(ServerIdKey(), key, defaultValue);
}
