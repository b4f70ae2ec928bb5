#pragma once
// A game object handed to the host as an implementation of one of its callback
// interfaces (a JNI proxy). The host calls Invoke from any of its threads, so an
// implementation must be thread-safe and should do no more than record the
// values and hand work to the main thread.

#include <string>

#include "engine/host/HostValue.h"

namespace engine {

class HostCallback {
public:
    explicit HostCallback(std::string interfaceName) : interfaceName(std::move(interfaceName)) {}
    virtual ~HostCallback() = default;

    // The host-side interface this object implements (a name from the class map).
    const std::string& InterfaceName() const { return interfaceName; }
    virtual HostValue Invoke(const std::string& method, const HostArgs& args) = 0;

private:
    std::string interfaceName;
};

}  // namespace engine
