#pragma once
// The "iab" callback object of one remote content name: the host's report
// (any thread) queues PostAbListener(name, isCache) for the main thread.

#include <memory>
#include <string>

#include "engine/host/HostCallback.h"

class AndroidAbCallback : public engine::HostCallback {
public:
    AndroidAbCallback(std::string interfaceName, std::string abName);
    engine::HostValue Invoke(const std::string& method, const engine::HostArgs& args) override;

    const std::string AbName;
};
