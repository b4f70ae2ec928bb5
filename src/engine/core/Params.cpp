/*
 * Typed reads from a list of std::any values. A getter gives the caller's fallback when the index
 * is past the end or the stored type is not one it accepts.
 */
#include "engine/core/Params.h"

namespace engine {

int Params::GetInt(size_t i, int fallback) const {
    if (i >= items.size()) return fallback;
    if (auto* v = std::any_cast<int>(&items[i])) return *v;
    // any_cast matches exact types only, so a stored long needs its own test.
    if (auto* v = std::any_cast<long>(&items[i])) return static_cast<int>(*v);
    return fallback;
}

float Params::GetFloat(size_t i, float fallback) const {
    if (i >= items.size()) return fallback;
    if (auto* v = std::any_cast<float>(&items[i])) return *v;
    if (auto* v = std::any_cast<double>(&items[i])) return static_cast<float>(*v);
    // Whole numbers are accepted as floats, but not the reverse: GetInt on a stored 2.0f gives its
    // fallback.
    if (auto* v = std::any_cast<int>(&items[i])) return static_cast<float>(*v);
    return fallback;
}

bool Params::GetBool(size_t i, bool fallback) const {
    return Get<bool>(i, fallback);
}

std::string Params::GetString(size_t i, const std::string& fallback) const {
    if (i >= items.size()) return fallback;
    if (auto* v = std::any_cast<std::string>(&items[i])) return *v;
    // A string literal passed to Params::Of is stored as const char*, which the std::string test
    // above misses.
    if (auto* v = std::any_cast<const char*>(&items[i])) return *v;
    return fallback;
}

}  // namespace engine
