/*
 * Gives each object a slot while it lives. Construction reuses a freed slot or appends one,
 * destruction empties it and advances its generation, and the Destroy calls only hand the object
 * to the current engine's queues.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
// The slot table is process-wide: handles stay comparable across engines made
// one after another in tests. Only the main thread touches objects.
struct SlotTable {
    std::vector<ObjectSlot> slots;
    std::vector<uint32_t> freeList;
};
SlotTable& Table() {
    static SlotTable table;
    return table;
}
}  // namespace

Object::Object() {
    auto& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
        // push_back may move the array, so the pointer and count that Lookup reads must be
        // refreshed here.
        slotData = t.slots.data();
        slotCount = static_cast<uint32_t>(t.slots.size());
    }
    t.slots[index].object = this;
    id = {index + 1, t.slots[index].generation};
}

Object::~Object() {
    auto& t = Table();
    uint32_t index = id.index - 1;
    t.slots[index].object = nullptr;
    // Ids already handed out keep the older generation, so they stop matching before the slot is
    // reused.
    ++t.slots[index].generation;
    t.freeList.push_back(index);
}

void Object::Destroy(Object* object) {
    if (!object || object->destroying) return;
    if (Engine* e = Engine::Current()) e->QueueDestroy(object);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) return Destroy(object);
    if (Engine* e = Engine::Current()) e->QueueDestroyAfter(object, delaySeconds);
}

}  // namespace engine
