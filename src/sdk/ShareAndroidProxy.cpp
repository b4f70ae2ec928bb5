/*
 * Passes share requests to the host's static "sInstance" object, which OnGameInit has to fetch
 * first. Until then, or when the fetch fails, requests do nothing. Standard exceptions raised by a
 * host call are caught and logged with the method's name.
 */
#include "sdk/ShareAndroidProxy.h"

#include "engine/core/Log.h"
#include "sdk/AndroidShareCallback.h"

ShareAndroidProxy::ShareAndroidProxy(engine::Host* h, std::string cls, std::string iface)
    : host(h), shareClass(std::move(cls)), callbackInterface(std::move(iface)) {}

ShareAndroidProxy::~ShareAndroidProxy() = default;

void ShareAndroidProxy::Call(const std::string& method, const engine::HostArgs& args) {
    if (!instance) return;
    try {
        instance->Call(method, args);
    } catch (const std::exception& e) {
        engine::Log::Error("SdkMgr:ShareAndroidProxy:" + method + " failed: " + e.what());
    }
}

void ShareAndroidProxy::OnGameInit() {
    try {
        // A null host or class leaves instance empty, and the Call below then returns at once.
        auto cls = host ? host->FindClass(shareClass) : nullptr;
        if (cls) instance = cls->GetStaticObject("sInstance");
    } catch (const std::exception& e) {
        engine::Log::Error("SdkMgr:ShareAndroidProxy:OnGameInit failed: " + std::string(e.what()));
    }
    Call("OnGameInit", {});
}

void ShareAndroidProxy::CheckShare() {
    Call("CheckShare", {});
}
void ShareAndroidProxy::EnterShare(int from) {
    Call("EnterShare", {from});
}
void ShareAndroidProxy::SetShareAppSwitch(bool open) {
    Call("SetShareAppSwitch", {open});
}

void ShareAndroidProxy::AddFissionAppListener(ShareAction action) {
    // Without the host object the listener is dropped, not queued, so it has to be added after
    // OnGameInit.
    if (!instance) return;
    // The member keeps the callback alive after this method returns; a later listener replaces it.
    callback = std::make_shared<AndroidShareCallback>(callbackInterface, std::move(action));
    Call("AddFissionAppListener", {std::static_pointer_cast<engine::HostCallback>(callback)});
}
