/*
 * Answers bridge calls on the spot, with no host behind them. Show requests run their success
 * callback before they return, and some of them also raise a count that the constructor loads from
 * the preference store and GetInt reports. Jump turns a key into an address through JumpAddress,
 * which combines the caller's url, the environment and the static settings, and then hands the
 * result to the URL opener. The remaining queries are matched by key, and a key that is not
 * matched gets false, zero or an empty string.
 */
#include "sdk/LocalProxy.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/host/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/SdkClock.h"

namespace {
constexpr const char* kFullAdTimes = "FullAdTimes";
constexpr const char* kRewardAdTimes = "RewardAdTimes";
// A variable that is set but empty counts as unset, so it cannot blank out the fallback.
std::string Setting(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : fallback;
}

// A setting that is a page of the content folder or an address of its own.
std::string PageAddress(const std::string& setting, const char* shippedPage) {
    std::string where = setting.empty() ? shippedPage : setting;
    // "scheme:…" is an address of its own (UrlOpener::IsSafe decides on it);
    // anything else names a page of the content folder, which must exist.
    static const std::regex scheme(R"(^[A-Za-z][A-Za-z0-9+.-]*:.*)");
    if (std::regex_match(where, scheme)) return where;
    // The error_code overloads report a bad path through ec instead of throwing. A page that
    // cannot be resolved or is not a regular file gives an empty address, which Jump reports as an
    // error.
    std::error_code ec;
    std::filesystem::path page = std::filesystem::absolute(engine::Paths::ContentRoot() / where, ec);
    if (ec || !std::filesystem::is_regular_file(page, ec)) return {};
    return engine::UrlOpener::FileUrl(page.lexically_normal().string());
}

// The whole string must match, so "me@host" passes while an empty string or "me@host?subject=x"
// does not. That keeps extra mailto fields out of the address built in JumpAddress.
bool IsMailAddress(const std::string& s) {
    static const std::regex mail(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+)");
    return std::regex_match(s, mail);
}
}  // namespace

std::string LocalProxy::JumpAddress(const std::string& key, const std::string& url) {
    std::string address;
    if (key == "PrivacyCenter") {
        address = !url.empty()
                      ? url
                      : PageAddress(Setting("SLOTDRIFT_PRIVACY_URL", privacyPolicyUrl), kPrivacyPage);
    } else if (key == "TermsUseCenter") {
        address = !url.empty() ? url : PageAddress(Setting("SLOTDRIFT_TERMS_URL", termsOfUseUrl), kTermsPage);
    } else if (key == "Email") {
        // A url that is not a mail address is ignored rather than refused. With an empty url and
        // no environment variable, the result is "mailto:" plus placeholderEmail.
        std::string to = IsMailAddress(url) ? url : Setting("SLOTDRIFT_CONTACT_EMAIL", placeholderEmail);
        if (!IsMailAddress(to)) return {};
        address = "mailto:" + to;
    }
    // An unknown key leaves the address empty, so either branch then returns an empty string.
    return engine::UrlOpener::IsSafe(address) ? address : std::string();
}

void LocalProxy::Jump(const std::string& key, const std::string& url) {
    // Other keys leave quietly here; otherwise their empty address would be logged as an error
    // below.
    if (key != "PrivacyCenter" && key != "TermsUseCenter" && key != "Email") return;
    std::string address = JumpAddress(key, url);
    if (address.empty()) {
        engine::Log::Error("SdkMgr: no address to open for " + key +
                           " (a setting is not an http, https, file or "
                           "mailto address)");
        return;
    }
    if (!engine::UrlOpener::Current().Open(address)) engine::Log::Error("SdkMgr: could not open " + address);
}

// A negative stored count starts from zero, so -3 is read as 0 and the next ad makes it 1.
LocalProxy::LocalProxy()
    : fullAdTimes(std::max(0, engine::PlayerPrefs::GetInt(kFullAdTimes))),
      rewardAdTimes(std::max(0, engine::PlayerPrefs::GetInt(kRewardAdTimes))) {}

void LocalProxy::CountFullAd() {
    // The member is raised first and the new value is stored, so GetInt and the preference store
    // agree.
    engine::PlayerPrefs::SetInt(kFullAdTimes, ++fullAdTimes);
}

void LocalProxy::CountRewardAd() {
    engine::PlayerPrefs::SetInt(kRewardAdTimes, ++rewardAdTimes);
}

bool LocalProxy::Load2ShowAd(int, const AdEvent*, engine::Action sdkCallback) {
    // The callback runs before the count goes up, so one that reads "FullAdTimes" still sees the
    // old number.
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

// Unlike the other show calls that return a value, this one reports true, and it raises the reward
// count.
bool LocalProxy::ShowRewardAd(int, const AdEvent*, engine::Action sdkCallback, engine::Action) {
    sdkCallback();
    CountRewardAd();
    return true;
}

bool LocalProxy::Is(const std::string& key) {
    return key == "NetworkOk" || key == "LoadingReady" || key == "InitNtpTime" || key == "AllowGameFun";
}

std::string LocalProxy::GetString(const std::string& key, const std::string& str) {
    // The name in str only decides whether there is an answer: each non-empty name gets the same
    // switches.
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
