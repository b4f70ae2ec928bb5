#pragma once
// What the two local bridges share: with no host to ask they answer from fixed
// values, count the ads they were asked for and run success callbacks at once
// (fail callbacks never). DefaultProxy is the off-device bridge (everything
// on); EmptyProxy is taken after a failed start (switches off).

#include <nlohmann/json_fwd.hpp>
#include "sdk/IBridge.h"

class LocalProxy : public IBridge {
public:
    // The ads asked for so far. A host counts them over the life of the
    // install, so these are kept in the preference store under the host's own
    // key names ("FullAdTimes", "RewardAdTimes") and go on from there at the
    // next launch: a red order's progress is the count since it was placed.
    LocalProxy();
    int fullAdTimes = 0;
    int rewardAdTimes = 0;

    // Answers the host would give and the local bridges make up; settings, so a
    // build can carry its own without code changes.
    static inline std::string placeholderAppName = "slotdrift";
    static inline std::string placeholderEmail = "support@slotdrift.invalid";
    // Where the privacy policy and the terms of use live; settings, overridden
    // by SLOTDRIFT_PRIVACY_URL and SLOTDRIFT_TERMS_URL. Empty: the pages
    // shipped in the content folder (Docs/), so the links always lead somewhere.
    static inline std::string privacyPolicyUrl;
    static inline std::string termsOfUseUrl;
    static constexpr const char* kPrivacyPage = "Docs/privacy-policy.html";
    static constexpr const char* kTermsPage = "Docs/terms-of-use.html";
    // The address a jump opens: the game's own when it names one, else the
    // setting; "mailto:" + the contact address for "Email" (SLOTDRIFT_CONTACT_EMAIL,
    // else placeholderEmail). "" for jumps the desktop has no address for and
    // for anything UrlOpener::IsSafe refuses.
    static std::string JumpAddress(const std::string& key, const std::string& url);
    // The GetString key under which the host gives the crash-report id.
    static constexpr const char* CrashReportIdKey = "CrashReportId";

    void On(const std::string&) override {}
    void LoadAd(int) override {}
    bool Load2ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) override;
    void LoadRewardAd(int) override {}
    void Load2ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                           engine::Action sdkFailCallback) override;
    bool ShowOpenAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) override;
    bool ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) override;
    bool ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                      engine::Action sdkFailCallback) override;
    void Load2ShowBanner(int, const AdEvent*) override {}
    void SetBannerVisible(bool) override {}
    bool HadCache(int) override { return true; }
    void AdPageShow(int, const AdEvent*) override {}
    void AdPageClick(int, const AdEvent*) override {}
    void AddAdListener(int, AdAction) override {}
    void PostAbRequest(const std::string&) override {}
    void AddAbListener(const std::string&, AbAction) override {}
    void RemoveAbListener(const std::string&) override {}
    void AddNtpListener(engine::Action action) override { action(); }
    void Track(int16_t, const std::string&, const std::string&) override {}
    // The privacy policy, the terms of use and e-mail contact open as the host
    // would open them (see JumpAddress); other jumps do nothing here.
    void Jump(const std::string& key, const std::string& url) override;
    bool Is(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& str) override;
    int GetInt(const std::string& key) override;
    int64_t GetLong(const std::string& key) override;
    void SetKeyVal(const std::string&, const std::string&) override {}
    void SetObject(const std::string&, std::shared_ptr<engine::HostCallback>) override {}
    // Answers with one state change: fission open, cross-promotion closed, a
    // balance of 10.
    void SetFissionListener(ShareAction action) override;

protected:
    void CountFullAd();
    void CountRewardAd();
    virtual const nlohmann::ordered_json& Switches() const = 0;
    virtual bool TestFlags() const = 0;
};
