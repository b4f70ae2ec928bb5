#pragma once
// A recording layer around the bridge in use: every call that reaches it is
// passed on unchanged and written as one JSON line (flushed at once, so a
// crash loses nothing). Answers are the inner bridge's; where a call answers,
// the line records the answer too.
//
// Line form: {"seq":n,"frame":f,"call":"<IBridge method>", ...arguments}
//   Track:            "src", "name", "expands"
//   ad calls:         "position", and "event" (the AdEvent text) where one goes
//   show calls:       "shown" (the bridge's answer)
//   Jump:             "key", "url"
//   SetKeyVal:        "key", "val";  SetObject: "key"
//   listeners:        AddAdListener "position"; AddAbListener / RemoveAbListener
//                     "name"; AddNtpListener, SetFissionListener (no arguments)
//   others:           On "key", SetBannerVisible "visible", PostAbRequest "name"
// Polled queries (HadCache, Is, GetInt, GetLong) are not recorded.

#include <fstream>
#include <mutex>
#include <string>

#include "nlohmann/json.hpp"
#include "sdk/IBridge.h"

class TrackLogBridge : public IBridge {
public:
    TrackLogBridge(IBridge* inner, const std::string& path);
    static bool CanOpen(const std::string& path);

    bool IsOpen() const { return out.is_open(); }
    IBridge* Inner() const { return inner; }
    void SetInner(IBridge* b) { inner = b; }
    const char* TypeName() const override { return inner->TypeName(); }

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
    bool HadCache(int position) override { return inner->HadCache(position); }
    void AdPageShow(int position, const AdEvent* adEvent) override;
    void AdPageClick(int position, const AdEvent* adEvent) override;
    void AddAdListener(int position, AdAction action) override;
    void PostAbRequest(const std::string& serverIdName) override;
    void AddAbListener(const std::string& abName, AbAction action) override;
    void RemoveAbListener(const std::string& abName) override;
    void AddNtpListener(engine::Action action) override;
    void Track(int16_t src, const std::string& eventName, const std::string& expands) override;
    void Jump(const std::string& key, const std::string& url) override;
    bool Is(const std::string& key) override { return inner->Is(key); }
    // Configuration reads ("TestConfig", remote content) are recorded; the
    // yes/no and number queries polled every frame are not.
    std::string GetString(const std::string& key, const std::string& str) override {
        Write("GetString", {{"key", key}, {"str", str}});
        return inner->GetString(key, str);
    }
    int GetInt(const std::string& key) override { return inner->GetInt(key); }
    int64_t GetLong(const std::string& key) override { return inner->GetLong(key); }
    void SetKeyVal(const std::string& key, const std::string& val) override;
    void SetObject(const std::string& key, std::shared_ptr<engine::HostCallback> ob) override;
    void SetFissionListener(ShareAction action) override;

private:
    void Write(const char* call, nlohmann::ordered_json fields);
    static nlohmann::ordered_json Ad(int position, const AdEvent* adEvent);

    IBridge* inner;
    std::mutex mutex;
    std::ofstream out;
    long seq = 0;
};
