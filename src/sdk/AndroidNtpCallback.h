#pragma once
// The "intp" callback object: the host's "network time is ready" (any thread)
// queues the manager's handler for the main thread.

#include "engine/core/Callback.h"
#include "engine/host/HostCallback.h"

class AndroidNtpCallback : public engine::HostCallback {
public:
    AndroidNtpCallback(std::string interfaceName, engine::Action handler);
    engine::HostValue Invoke(const std::string& method, const engine::HostArgs& args) override;

private:
    const engine::Action handler;  // never changed after construction: safe to copy from any thread
};
