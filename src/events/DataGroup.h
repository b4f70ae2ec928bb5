#pragma once
// A value with an identifier, the element of the bus's data groups. Groups read
// back through EventMgr::GetDataGroup carry no identifier (nullopt); indexed
// groups are made by the caller with one per element.

#include <optional>
#include <string>

#include "events/EventValue.h"

struct DataGroup {
    EventValue data;
    std::optional<std::string> id;

    // Same type rules and defaults as the bus's getters; an empty `data` gives
    // 0, 0, false, nothing, nothing.
    int32_t ToInt() const { return data.ToInt(); }
    float ToFloat() const { return data.ToFloat(); }
    bool ToBool() const { return data.ToBool(); }
    std::optional<std::string> ToString() const { return data.ToString(); }
    engine::Ref<engine::GameObject> ToGameObject() const { return data.ToGameObject(); }
};
