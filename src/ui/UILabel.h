#pragma once
// The one place the UI framework writes label texts, so the counters, tips and
// progress texts use the label widget the same way.

#include <string>

#include "engine/canvas/Text.h"

namespace UILabel {
inline void Set(engine::Text* label, const std::string& value) {
    if (label) label->SetText(value);
}
inline std::string Get(const engine::Text* label) {
    return label ? label->text() : std::string();
}
}  // namespace UILabel
