#pragma once
// A view over an array of DataGroup, looked up by identifier. The view holds a
// copy of the array as it was stored; changing it does not change the bus.

#include <optional>
#include <string>
#include <vector>

#include "events/DataGroup.h"

class IndexedDataGroup {
public:
    IndexedDataGroup() = default;
    explicit IndexedDataGroup(std::optional<std::vector<DataGroup>> groups) : data(std::move(groups)) {}

    // nullopt when the name held no indexed group. Lookups on such a view give
    // the defaults and IsEmpty() is true, rather than failing.
    std::optional<std::vector<DataGroup>> data;

    // Each looks the identifier up (first match in array order), remembers the
    // value found, and converts it; no match gives 0, 0, false, nothing, nothing.
    int32_t ToInt(const std::string& id);
    float ToFloat(const std::string& id);
    bool ToBool(const std::string& id);
    std::optional<std::string> ToString(const std::string& id);
    engine::Ref<engine::GameObject> ToGameObject(const std::string& id);

    bool IsEmpty() const { return !data || data->empty(); }

private:
    // Elements without an identifier never match.
    EventValue Find(const std::string& id) const;
    EventValue objectData;
};
