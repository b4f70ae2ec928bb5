#pragma once
// How values print in the SDK's log lines: flags as "True"/"False", numbers in
// the default decimal text, text as it is.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/NumberText.h"

template <class T>
std::string SdkText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return engine::BoolText(v);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return engine::DefaultText(v);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<int>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else {
        return v.ToString();
    }
}
