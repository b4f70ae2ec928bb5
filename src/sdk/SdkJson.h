#pragma once
// Loose conversion of a JSON value to a plain type, as remote switches and the
// host's test configuration need: numbers may arrive as text and flags as
// "true"/"True"/1. Answers false when the value does not convert; the caller
// then keeps its default.

#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "nlohmann/json.hpp"

template <class T, class Json>
bool SdkJsonTo(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) return out = j.template get<bool>(), true;
        if (j.is_number_integer()) return out = j.template get<long long>() != 0, true;
        if (j.is_string()) {
            const std::string& s = j.template get_ref<const std::string&>();
            if (s == "true" || s == "True" || s == "1") return out = true, true;
            if (s == "false" || s == "False" || s == "0") return out = false, true;
        }
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) return out = static_cast<T>(j.template get<long long>()), true;
        if (j.is_number_float()) return out = static_cast<T>(std::llround(j.template get<double>())), true;
        if (j.is_string()) {
            const std::string& s = j.template get_ref<const std::string&>();
            char* end = nullptr;
            long long v = std::strtoll(s.c_str(), &end, 10);
            if (s.empty() || *end != '\0') return false;
            return out = static_cast<T>(v), true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number()) return out = j.template get<T>(), true;
        if (j.is_string()) {
            const std::string& s = j.template get_ref<const std::string&>();
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            if (s.empty() || *end != '\0') return false;
            return out = static_cast<T>(v), true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = j.is_string() ? j.template get<std::string>() : j.dump();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "unsupported remote value type");
    }
}

// The text of a member as the empty check sees it: a string's own text, any
// other value's JSON text (null reads as empty).
template <class Json>
std::string SdkJsonText(const Json& j) {
    if (j.is_null()) return "";
    return j.is_string() ? j.template get<std::string>() : j.dump();
}
