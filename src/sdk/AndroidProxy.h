#pragma once
// The bridge to the Android host. Calls go to the bridge class's "sInstance"
// by method name; game callables travel as callback objects, one per ad
// position, remote content name or time listener. A host call that fails after
// start-up is logged and answers the type's default; a failure during
// On("GameInit") is raised, so the manager can fall back to EmptyProxy.

#include <map>
#include <memory>

#include "sdk/AndroidClass.h"
#include "sdk/IBridge.h"

class AndroidAdCallback;
class AndroidAbCallback;
class AndroidNtpCallback;
class AndroidShareCallback;

class AndroidProxy : public IBridge {
public:
    // Reads the class map of the installed host (engine::Host::Current());
    // throws engine::HostError when there is none or it is unusable.
    AndroidProxy();
    explicit AndroidProxy(engine::Host* host);
    ~AndroidProxy() override;

    const char* TypeName() const override { return "AndroidProxy"; }

    void On(const std::string& key) override;
    void LoadAd(int position) override;
    bool Load2ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) override;
    void LoadRewardAd(int position) override;
    void Load2ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                           engine::Action sdkFailCallback) override;
    bool ShowOpenAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) override;
    bool ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) override;
    bool ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                      engine::Action sdkFailCallback) override;
    void Load2ShowBanner(int position, const AdEvent* adEvent) override;
    void SetBannerVisible(bool isVisible) override;
    bool HadCache(int position) override;
    void AdPageShow(int position, const AdEvent* adEvent) override;
    void AdPageClick(int position, const AdEvent* adEvent) override;
    void AddAdListener(int position, AdAction action) override;
    void PostAbRequest(const std::string& serverIdName) override;
    void AddAbListener(const std::string& abName, AbAction action) override;
    void RemoveAbListener(const std::string& abName) override;
    void AddNtpListener(engine::Action action) override;
    void Track(int16_t src, const std::string& eventName, const std::string& expands) override;
    void Jump(const std::string& key, const std::string& url) override;
    bool Is(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& str) override;
    int GetInt(const std::string& key) override;
    int64_t GetLong(const std::string& key) override;
    void SetKeyVal(const std::string& key, const std::string& val) override;
    void SetObject(const std::string& key, std::shared_ptr<engine::HostCallback> ob) override;
    void SetFissionListener(ShareAction action) override;

    const AndroidClass& Classes() const { return classes; }

private:
    // A call on the host instance; nothing before start-up or when it fails.
    engine::HostValue Call(const std::string& method, const engine::HostArgs& args);
    template <class T>
    T CallAs(const std::string& method, const engine::HostArgs& args);
    AndroidAdCallback& AdObject(int position);

    AndroidClass classes;
    std::shared_ptr<engine::HostObject> _instance;
    std::map<int, std::shared_ptr<AndroidAdCallback>> _adObjects;
    std::map<std::string, std::shared_ptr<AndroidAbCallback>> _abObjects;
    std::shared_ptr<AndroidNtpCallback> _ntpObject;
    std::shared_ptr<AndroidShareCallback> _shareObject;
};
