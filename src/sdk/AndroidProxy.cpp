/*
 * Sends bridge requests to the host instance by method name and turns the answers into C++ values.
 * On has to fetch the instance first, because Call does nothing without one. Show requests that
 * take actions arm the position's callback object before asking the host, so an early report finds
 * them in place. The callback objects are held here, by position or content name, or in a single
 * slot for time and sharing.
 */
#include "sdk/AndroidProxy.h"

#include "engine/core/Log.h"
#include "sdk/AndroidAbCallback.h"
#include "sdk/AndroidAdCallback.h"
#include "sdk/AndroidNtpCallback.h"
#include "sdk/AndroidShareCallback.h"

using engine::HostArgs;
using engine::HostValue;

AndroidProxy::AndroidProxy() : AndroidProxy(engine::Host::Current()) {}
AndroidProxy::AndroidProxy(engine::Host* host) : classes(host) {}
AndroidProxy::~AndroidProxy() = default;

// Errors stop here, so callers cannot tell a failed call from an empty answer.
HostValue AndroidProxy::Call(const std::string& method, const HostArgs& args) {
    if (!_instance) return {};
    try {
        return _instance->Call(method, args);
    } catch (const std::exception& e) {
        engine::Log::Error("SdkMgr:AndroidProxy:" + method + " failed: " + e.what());
        return {};
    }
}

// A failed call arrives as an empty value. Whatever HostAs refuses is logged with its kind and
// becomes T{}: false, 0 or the empty text.
template <class T>
T AndroidProxy::CallAs(const std::string& method, const HostArgs& args) {
    HostValue v = Call(method, args);
    try {
        return engine::HostAs<T>(v);
    } catch (const std::exception& e) {
        engine::Log::Error("SdkMgr:AndroidProxy:" + method + " answered a " + engine::HostValueKind(v));
        return T{};
    }
}

// Both keys fetch the instance anew, so later calls go to the one the host holds at that moment.
// Other keys never reach the host.
void AndroidProxy::On(const std::string& key) {
    if (key != "GameInit" && key != "GameEnter") return;
    // Errors here are not caught: a start that fails must reach the manager.
    _instance = classes.BridgeInstance();
    // Goes straight to the instance, because Call would log the error and swallow it.
    _instance->Call("On", {key});
}

// Registers with the host only when the slot is created: a second AdObject(7) returns the same
// object without a host call. On must therefore come before a position's first use, since a slot
// made without an instance is not registered later.
AndroidAdCallback& AndroidProxy::AdObject(int position) {
    auto& slot = _adObjects[position];
    if (!slot) {
        slot = std::make_shared<AndroidAdCallback>(classes.iad, position);
        Call("AddAdListener", {position, std::static_pointer_cast<engine::HostCallback>(slot)});
    }
    return *slot;
}

void AndroidProxy::LoadAd(int position) {
    Call("LoadAd", {position});
}

bool AndroidProxy::Load2ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) {
    // Asked before the request, since the answer must describe the cache as it was then. With no
    // ad cached, an empty action replaces whatever was armed, so the caller's callback is not kept
    // for an ad that loads later.
    bool had = HadCache(position);
    AdObject(position).Arm(had ? std::move(sdkCallback) : engine::Action(), nullptr, false);
    return CallAs<bool>("Load2ShowAd", {position, EventText(adEvent)});
}

void AndroidProxy::LoadRewardAd(int position) {
    Call("LoadRewardAd", {position});
}

void AndroidProxy::Load2ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                                     engine::Action sdkFailCallback) {
    // Rewarded shows arm both actions whether or not an ad is cached. The true makes the first one
    // run on the reward instead of on the close.
    AdObject(position).Arm(std::move(sdkCallback), std::move(sdkFailCallback), true);
    Call("Load2ShowRewardAd", {position, EventText(adEvent)});
}

bool AndroidProxy::ShowOpenAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) {
    // Follows the same cache rule as Load2ShowAd: the callback is armed only for an ad that is
    // already there.
    bool had = HadCache(position);
    AdObject(position).Arm(had ? std::move(sdkCallback) : engine::Action(), nullptr, false);
    return CallAs<bool>("ShowOpenAd", {position, EventText(adEvent)});
}

bool AndroidProxy::ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) {
    bool had = HadCache(position);
    AdObject(position).Arm(had ? std::move(sdkCallback) : engine::Action(), nullptr, false);
    return CallAs<bool>("ShowAd", {position, EventText(adEvent)});
}

bool AndroidProxy::ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                                engine::Action sdkFailCallback) {
    AdObject(position).Arm(std::move(sdkCallback), std::move(sdkFailCallback), true);
    // Unlike Load2ShowRewardAd, the host's answer goes back to the caller; a failed call reads as
    // false.
    return CallAs<bool>("ShowRewardAd", {position, EventText(adEvent)});
}

void AndroidProxy::Load2ShowBanner(int position, const AdEvent* adEvent) {
    Call("Load2ShowBanner", {position, EventText(adEvent)});
}

void AndroidProxy::SetBannerVisible(bool isVisible) {
    Call("SetBannerVisible", {isVisible});
}

bool AndroidProxy::HadCache(int position) {
    return CallAs<bool>("HadCache", {position});
}

void AndroidProxy::AdPageShow(int position, const AdEvent* adEvent) {
    Call("AdPageShow", {position, EventText(adEvent)});
}

void AndroidProxy::AdPageClick(int position, const AdEvent* adEvent) {
    Call("AdPageClick", {position, EventText(adEvent)});
}

void AndroidProxy::AddAdListener(int position, AdAction) {
    // The game-side listeners live in the manager's table; the host only needs
    // the position's callback object, made (unarmed) on first use.
    AdObject(position);
}

void AndroidProxy::PostAbRequest(const std::string& serverIdName) {
    Call("PostAbRequest", {serverIdName});
}

// A name is registered once and a repeat returns early. The action is not needed here, because
// reports reach the game through the manager's PostAbListener, by name.
void AndroidProxy::AddAbListener(const std::string& abName, AbAction) {
    auto& slot = _abObjects[abName];
    if (slot) return;
    slot = std::make_shared<AndroidAbCallback>(classes.iab, abName);
    Call("AddAbListener", {abName, std::static_pointer_cast<engine::HostCallback>(slot)});
}

void AndroidProxy::RemoveAbListener(const std::string& abName) {
    // The host is told while the map still holds the object. Erasing it afterwards lets a later
    // AddAbListener create and register a new one.
    Call("RemoveAbListener", {abName});
    _abObjects.erase(abName);
}

// There is one slot, not a map: each call replaces the held object and registers the new one with
// the host.
void AndroidProxy::AddNtpListener(engine::Action action) {
    _ntpObject = std::make_shared<AndroidNtpCallback>(classes.intp, std::move(action));
    Call("AddNtpListener", {std::static_pointer_cast<engine::HostCallback>(_ntpObject)});
}

void AndroidProxy::Track(int16_t src, const std::string& eventName, const std::string& expands) {
    // Widened so that the source travels as a plain int argument.
    Call("Track", {static_cast<int>(src), eventName, expands});
}

void AndroidProxy::Jump(const std::string& key, const std::string& url) {
    Call("Jump", {key, url});
}

bool AndroidProxy::Is(const std::string& key) {
    return CallAs<bool>("Is", {key});
}

std::string AndroidProxy::GetString(const std::string& key, const std::string& str) {
    // A null answer reads as the empty text.
    return CallAs<std::string>("getString", {key, str});
}

// Zero may be the host's real answer, a failed call or a call made before start-up.
int AndroidProxy::GetInt(const std::string& key) {
    return CallAs<int>("getInt", {key});
}

int64_t AndroidProxy::GetLong(const std::string& key) {
    return CallAs<int64_t>("getLong", {key});
}

void AndroidProxy::SetKeyVal(const std::string& key, const std::string& val) {
    Call("SetKeyVal", {key, val});
}

void AndroidProxy::SetObject(const std::string& key, std::shared_ptr<engine::HostCallback> ob) {
    Call("SetObject", {key, std::move(ob)});
}

void AndroidProxy::SetFissionListener(ShareAction action) {
    // Without an interface name there is nothing for the host to call, so the action is dropped
    // and any earlier share object stays.
    if (classes.ishare.empty()) return;
    _shareObject = std::make_shared<AndroidShareCallback>(classes.ishare, std::move(action));
    SetObject("SetFissionListener", _shareObject);
}
