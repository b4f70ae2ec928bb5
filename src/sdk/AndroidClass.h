#pragma once
// The Android activity's class map. Its toString() is a JSON object naming the
// host's bridge class ("bridge") and the callback interfaces the game
// implements ("iad" ads, "iab" remote content, "intp" network time, "ishare"
// sharing).

#include <memory>
#include <string>

#include "engine/host/Host.h"

class AndroidClass {
public:
    // Throws engine::HostError when there is no host or the map is unusable.
    explicit AndroidClass(engine::Host* host);

    std::string bridge;
    std::string iad;
    std::string iab;
    std::string intp;
    std::string ishare;

    // The bridge class; throws engine::HostError when the host has none.
    std::shared_ptr<engine::HostClass> BridgeClass() const;
    // Its static "sInstance"; throws when it is null.
    std::shared_ptr<engine::HostObject> BridgeInstance() const;

private:
    engine::Host* host;
};
