#pragma once
// A class of the host found by name: static methods and static fields.

#include <memory>
#include <string>

#include "engine/host/HostObject.h"

namespace engine {

class HostClass {
public:
    virtual ~HostClass() = default;
    virtual const std::string& Name() const = 0;
    // Throws HostError when the method does not exist or refuses the arguments.
    virtual HostValue CallStatic(const std::string& method, const HostArgs& args) = 0;
    // A static field; nothing (monostate) when it holds null. Throws HostError
    // when there is no such field.
    virtual HostValue GetStatic(const std::string& field) = 0;

    std::shared_ptr<HostObject> GetStaticObject(const std::string& field) {
        return HostAs<std::shared_ptr<HostObject>>(GetStatic(field));
    }
};

}  // namespace engine
