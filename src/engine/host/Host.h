#pragma once
// The app's native host as the engine reaches it (on a phone: the activity and
// its classes over JNI). There is no such host on the desktop; a platform
// layer or a test installs one with SetCurrent.

#include <memory>
#include <string>

#include "engine/host/HostClass.h"

namespace engine {

class Host {
public:
    virtual ~Host() = default;

    // The class of that name, or null when the host has none.
    virtual std::shared_ptr<HostClass> FindClass(const std::string& name) = 0;
    // The current activity's toString() text.
    virtual std::string ActivityText() = 0;

    // The installed host, or null. Not owned; the installer keeps it alive
    // until it installs null again.
    static Host* Current();
    static void SetCurrent(Host* host);
};

}  // namespace engine
