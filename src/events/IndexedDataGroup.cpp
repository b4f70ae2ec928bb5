/*
 * Finds an element by identifier, keeps a copy of its value in objectData and converts that copy.
 * A lookup without a match overwrites objectData with an empty value, so no result from an earlier
 * call lingers.
 */
#include "events/IndexedDataGroup.h"

EventValue IndexedDataGroup::Find(const std::string& id) const {
    if (!data) return {};
    for (const DataGroup& g : *data)
        if (g.id && *g.id == id) return g.data;
    return {};
}

int32_t IndexedDataGroup::ToInt(const std::string& id) {
    objectData = Find(id);
    return objectData.ToInt();
}

float IndexedDataGroup::ToFloat(const std::string& id) {
    objectData = Find(id);
    return objectData.ToFloat();
}

bool IndexedDataGroup::ToBool(const std::string& id) {
    objectData = Find(id);
    return objectData.ToBool();
}

std::optional<std::string> IndexedDataGroup::ToString(const std::string& id) {
    objectData = Find(id);
    return objectData.ToString();
}

engine::Ref<engine::GameObject> IndexedDataGroup::ToGameObject(const std::string& id) {
    objectData = Find(id);
    return objectData.ToGameObject();
}
