#pragma once
// One main value of a tracking event or an ad event: text, a whole number, or
// nothing at all (an absent value is not put).

#include <optional>
#include <string>

class SdkValue {
public:
    SdkValue() = default;
    SdkValue(std::nullopt_t) {}
    SdkValue(std::nullptr_t) {}
    SdkValue(int v) : has(true), text(std::to_string(v)) {}
    SdkValue(const char* v) : has(v != nullptr), text(v ? v : "") {}
    SdkValue(std::string v) : has(true), text(std::move(v)) {}
    SdkValue(const std::optional<std::string>& v) : has(v.has_value()), text(v.value_or("")) {}

    bool has = false;
    std::string text;
};
