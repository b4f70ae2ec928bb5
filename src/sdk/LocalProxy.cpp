#include "sdk/LocalProxy.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/SdkClock.h"

namespace {
constexpr const char* kFullAdTimes = "FullAdTimes";
constexpr const char* kRewardAdTimes = "RewardAdTimes";
}  // namespace

LocalProxy::LocalProxy()
    : fullAdTimes(std::max(0, engine::PlayerPrefs::GetInt(kFullAdTimes))),
      rewardAdTimes(std::max(0, engine::PlayerPrefs::GetInt(kRewardAdTimes))) {}

void LocalProxy::CountFullAd() {
    engine::PlayerPrefs::SetInt(kFullAdTimes, ++fullAdTimes);
}

void LocalProxy::CountRewardAd() {
    engine::PlayerPrefs::SetInt(kRewardAdTimes, ++rewardAdTimes);
}

bool LocalProxy::Load2ShowAd(int, const AdEvent*, engine::Action sdkCallback) {
    sdkCallback();
    CountFullAd();
    // Nothing was shown: the placement must not count a show.
    return false;
}

void LocalProxy::Load2ShowRewardAd(int, const AdEvent*, engine::Action sdkCallback, engine::Action) {
    sdkCallback();
    CountRewardAd();
}

bool LocalProxy::ShowOpenAd(int, const AdEvent*, engine::Action sdkCallback) {
    sdkCallback();
    return false;
}

bool LocalProxy::ShowAd(int, const AdEvent*, engine::Action sdkCallback) {
    sdkCallback();
    return false;
}

bool LocalProxy::ShowRewardAd(int, const AdEvent*, engine::Action sdkCallback, engine::Action) {
    sdkCallback();
    CountRewardAd();
    return true;
}

bool LocalProxy::Is(const std::string& key) {
    return key == "NetworkOk" || key == "LoadingReady" || key == "InitNtpTime" || key == "AllowGameFun";
}

std::string LocalProxy::GetString(const std::string& key, const std::string& str) {
    if (key == "AbContent") return str.empty() ? std::string() : Switches().dump();
    if (key == "TestConfig") {
        bool on = TestFlags();
        nlohmann::ordered_json config = {{"log", on}, {"testmode", on}, {"adtest", on}};
        return config.dump();
    }
    if (key == "AppName") return placeholderAppName;
    if (key == "Email") return placeholderEmail;
    if (key == "SysLanguageCode") return "en";
    if (key == "SysCountryCode" || key == "NetCountryCode") return "US";
    return "";
}

int LocalProxy::GetInt(const std::string& key) {
    if (key == "FullAdTimes") return fullAdTimes;
    if (key == "RewardAdTimes") return rewardAdTimes;
    return 0;
}

int64_t LocalProxy::GetLong(const std::string& key) {
    return key == "CurrentNtpTime" ? SdkUtcMillis() : 0;
}

void LocalProxy::SetFissionListener(ShareAction action) {
    action(ShareType::StateChage, -1, -1.0, -1, true, false, 10.0);
}
