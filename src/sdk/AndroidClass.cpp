/*
 * Reads the activity's text once into plain names, then uses the bridge name to look up the host
 * class and its static instance afresh on each request.
 */
#include "sdk/AndroidClass.h"

#include "nlohmann/json.hpp"

AndroidClass::AndroidClass(engine::Host* h) : host(h) {
    if (!host) throw engine::HostError("no Android host is installed");
    std::string text = host->ActivityText();
    // With exceptions off, malformed text gives a discarded value, which fails the object check
    // just as an array would, so both end in the same HostError.
    auto map = nlohmann::json::parse(text, nullptr, false);
    if (!map.is_object()) throw engine::HostError("the activity's class map is not a JSON object: " + text);
    // Missing and non-text entries both become the empty string. That is fatal for the bridge
    // only; the callback names may stay empty.
    auto read = [&](const char* key) {
        auto it = map.find(key);
        return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    bridge = read("bridge");
    iad = read("iad");
    iab = read("iab");
    intp = read("intp");
    ishare = read("ishare");
    if (bridge.empty()) throw engine::HostError("the activity's class map names no \"bridge\"");
}

std::shared_ptr<engine::HostClass> AndroidClass::BridgeClass() const {
    auto cls = host->FindClass(bridge);
    if (!cls) throw engine::HostError("host class not found: " + bridge);
    return cls;
}

std::shared_ptr<engine::HostObject> AndroidClass::BridgeInstance() const {
    auto instance = BridgeClass()->GetStaticObject("sInstance");
    if (!instance) throw engine::HostError(bridge + ".sInstance is null");
    return instance;
}
