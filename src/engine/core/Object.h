#pragma once
// Base of every engine object (game objects and their components) and the weak
// handle Ref<T>. Handles are an index into a slot table plus a generation
// counter, so a handle to a destroyed object reads as none instead of dangling.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FastCast.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // slot index + 1; 0 is "none"
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNone() const { return index == 0; }
};

class Object;
// One entry of the table that ids index: the object, and how many times the
// entry has been reused (a stale id carries an older generation).
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }
    // This object as a T, or nullptr: what dynamic_cast answers, from a table
    // per class (see FastCast.h); T may be an interface.
    template <class T>
    T* As() {
        return FastCast<T>(this, castIndex);
    }
    template <class T>
    const T* As() const {
        return FastCast<const T>(this, castIndex);
    }
    // Marked for destruction at the end of the frame (still usable until then).
    bool IsDestroying() const { return destroying; }

    // Deferred to the end of the frame; a game object takes its children along.
    static void Destroy(Object* object);
    static void Destroy(Object* object, float delaySeconds);
    // Looks an id up in the slot table; nullptr when the object is gone.
    // Inline: the tweens, handles and physics glue ask it many times a frame.
    static Object* Lookup(ObjectId id) {
        const uint32_t index = id.index - 1;  // "none" wraps round and fails the bound
        if (index >= slotCount) return nullptr;
        const ObjectSlot& s = slotData[index];
        return s.generation == id.generation ? s.object : nullptr;
    }

private:
    friend class Engine;
    // A view of the process-wide slot table (Object.cpp), refreshed whenever
    // the table grows: plain values, constant-initialised, so a lookup made
    // at any time (static initialisation included) sees a consistent table.
    static inline ObjectSlot* slotData = nullptr;
    static inline uint32_t slotCount = 0;
    ObjectId id;
    bool destroying = false;
    FastCastIndex castIndex;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}

    T* Get() const { return static_cast<T*>(Object::Lookup(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& o) const { return id == o.id; }
    ObjectId Id() const { return id; }
    void Reset() { id = {}; }

private:
    ObjectId id;
};

}  // namespace engine
