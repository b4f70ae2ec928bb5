#pragma once
// The way to the host SDK. One bridge is chosen at start-up (Mgr::OnGameInit):
// the Android host, or a local bridge answering from fixed values. Positions are
// the host's ad position numbers; an AdEvent travels as its text ("" when absent).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/host/HostCallback.h"
#include "sdk/AdEvent.h"
#include "sdk/AdType.h"
#include "sdk/ShareType.h"

class IBridge {
public:
    virtual ~IBridge() = default;
    // The bridge's class name, as the start-up log line shows it.
    virtual const char* TypeName() const = 0;

    virtual void On(const std::string& key) = 0;
    virtual void LoadAd(int position) = 0;
    virtual bool Load2ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) = 0;
    virtual void LoadRewardAd(int position) = 0;
    virtual void Load2ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                                   engine::Action sdkFailCallback) = 0;
    virtual bool ShowOpenAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) = 0;
    virtual bool ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) = 0;
    virtual bool ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                              engine::Action sdkFailCallback) = 0;
    virtual void Load2ShowBanner(int position, const AdEvent* adEvent) = 0;
    virtual void SetBannerVisible(bool isVisible) = 0;
    virtual bool HadCache(int position) = 0;
    virtual void AdPageShow(int position, const AdEvent* adEvent) = 0;
    virtual void AdPageClick(int position, const AdEvent* adEvent) = 0;
    virtual void AddAdListener(int position, AdAction action) = 0;
    virtual void PostAbRequest(const std::string& serverIdName) = 0;
    virtual void AddAbListener(const std::string& abName, AbAction action) = 0;
    virtual void RemoveAbListener(const std::string& abName) = 0;
    virtual void AddNtpListener(engine::Action action) = 0;
    virtual void Track(int16_t src, const std::string& eventName, const std::string& expands) = 0;
    virtual void Jump(const std::string& key, const std::string& url) = 0;
    virtual bool Is(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key, const std::string& str) = 0;
    virtual int GetInt(const std::string& key) = 0;
    virtual int64_t GetLong(const std::string& key) = 0;
    virtual void SetKeyVal(const std::string& key, const std::string& val) = 0;
    virtual void SetObject(const std::string& key, std::shared_ptr<engine::HostCallback> ob) = 0;
    virtual void SetFissionListener(ShareAction action) = 0;

    // iOS hooks; no bridge on this platform acts on them.
    virtual void IOS_SetIsHideIdfaReward(bool) {}
    virtual void IOS_SetIdfaRewardCallback(engine::Action) {}
    virtual void IOS_SetIDFACallback(engine::Action) {}
    virtual void IOS_SetAddTipsCallback(engine::Action) {}
    virtual void IOS_SetAudioAction(engine::Callback<bool>) {}

protected:
    static std::string EventText(const AdEvent* e) { return e ? e->ToString() : std::string(); }
};
