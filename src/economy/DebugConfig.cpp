/*
 * Reads the three debug switches from JSON text, leaving off whatever it cannot read, and writes
 * them back as JSON.
 */
#include "economy/DebugConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

DebugConfig DebugConfig::FromText(std::string_view text, const std::string& source) {
    DebugConfig config;
    // An unreadable file has already been logged by the reader; its empty text
    // simply means "all switches off".
    if (text.empty()) return config;
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value
    // and is handled by the check below.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(source + ": not a JSON object; debug switches stay off");
        return config;
    }
    // Writes `out` only for a real boolean, so an absent, null or mistyped member keeps its false
    // default and the other members are still read.
    auto read = [&](const char* name, bool& out) {
        auto it = doc.find(name);
        if (it == doc.end() || it->is_null()) return;
        if (!it->is_boolean()) {
            engine::Log::Error(source + ": member " + name + " is not true or false; it stays off");
            return;
        }
        out = it->get<bool>();
    };
    read("isWzForceOpen", config.isWzForceOpen);
    read("isRateForceOpen", config.isRateForceOpen);
    read("isTestForceBtn", config.isTestForceBtn);
    return config;
}

std::string DebugConfig::ToJson() const {
    // The ordered type keeps the members in the order written here; plain nlohmann::json would
    // sort them by name.
    nlohmann::ordered_json j = {{"isWzForceOpen", isWzForceOpen},
                                {"isRateForceOpen", isRateForceOpen},
                                {"isTestForceBtn", isTestForceBtn}};
    return j.dump();
}
