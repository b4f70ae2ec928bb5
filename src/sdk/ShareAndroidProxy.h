#pragma once
// The share interface on the host's own share class. Every call is made only
// when the host object exists; failures are logged, never raised.

#include <memory>
#include <string>

#include "engine/host/Host.h"
#include "sdk/IShare.h"

class AndroidShareCallback;

class ShareAndroidProxy : public IShare {
public:
    // shareClass: the host's share class; callbackInterface: its listener interface.
    ShareAndroidProxy(engine::Host* host, std::string shareClass, std::string callbackInterface);
    ~ShareAndroidProxy() override;

    void OnGameInit() override;
    void CheckShare() override;
    void EnterShare(int from) override;
    void SetShareAppSwitch(bool open) override;
    void AddFissionAppListener(ShareAction action) override;

private:
    void Call(const std::string& method, const engine::HostArgs& args);

    engine::Host* host;
    std::string shareClass;
    std::string callbackInterface;
    std::shared_ptr<engine::HostObject> instance;
    std::shared_ptr<AndroidShareCallback> callback;
};
