#pragma once
// An object living in the host (a Java instance behind JNI): instance methods
// are called by name with typed arguments.

#include <string>

#include "engine/host/HostValue.h"

namespace engine {

class HostObject {
public:
    virtual ~HostObject() = default;
    // Throws HostError when the method does not exist or refuses the arguments.
    virtual HostValue Call(const std::string& method, const HostArgs& args) = 0;

    template <class T>
    T CallAs(const std::string& method, const HostArgs& args) {
        return HostAs<T>(Call(method, args));
    }
};

}  // namespace engine
