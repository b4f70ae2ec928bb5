/*
 * Keeps the process-wide current Host in an atomic pointer and names the kind of a HostValue. The
 * pointer is not owned here: replacing it destroys nothing, and it is null until set.
 */
#include "engine/host/Host.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<Host*> gHost{nullptr};
}

Host* Host::Current() {
    return gHost.load();
}
void Host::SetCurrent(Host* host) {
    gHost.store(host);
}

const char* HostValueKind(const HostValue& v) {
    // The cases follow the order of HostValue's alternatives, so a reorder there must be matched
    // here.
    switch (v.index()) {
        case 0:
            return "null";
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "long";
        case 4:
            return "double";
        case 5:
            return "string";
        case 6:
            return "object";
        case 7:
            return "callback";
    }
    return "?";
}

}  // namespace engine
