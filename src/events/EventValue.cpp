/*
 * Typed reads of a stored value, each asking for one exact type and falling back to a default,
 * with no conversion between numbers: a value stored as int 3 gives 0.0 from ToFloat.
 */
#include "events/EventValue.h"

int32_t EventValue::ToInt() const {
    const int32_t* v = As<int32_t>();
    return v ? *v : 0;
}

float EventValue::ToFloat() const {
    const float* v = As<float>();
    return v ? *v : 0.0f;
}

bool EventValue::ToBool() const {
    const bool* v = As<bool>();
    return v ? *v : false;
}

std::optional<std::string> EventValue::ToString() const {
    if (IsEmpty()) return std::nullopt;
    const std::string* v = As<std::string>();
    return v ? *v : std::string();
}

engine::Ref<engine::GameObject> EventValue::ToGameObject() const {
    const auto* v = As<engine::Ref<engine::GameObject>>();
    return v ? *v : engine::Ref<engine::GameObject>();
}
