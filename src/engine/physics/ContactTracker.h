#pragma once
// Works out, after each step, which collider pairs began touching, which
// triggers are overlapped and which stopped being so, by walking Bullet's
// contact manifolds and comparing with the step before, then tells the
// behaviours. Events are gathered first and sent afterwards through weak
// handles, so a handler may destroy objects, switch colliders off or even
// step the world again without pulling anything from under the walk.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Collider;
class PhysicsWorld;
class Rigidbody;

class ContactTracker {
public:
    void Update(PhysicsWorld& world);
    void Clear() { touching.clear(); }
    size_t TouchingCount() const { return touching.size(); }

    // A pair counts as touching once a contact point is this close; it stays
    // touching while Bullet keeps any point for it, so a body resting on the
    // ground does not flicker in and out.
    static constexpr float kTouchDistance = 0.001f;

private:
    struct Key {
        uint64_t a = 0, b = 0;
        bool operator==(const Key&) const = default;
        bool operator<(const Key& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct Touching {
        Key key;
        Ref<Collider> a, b;
        bool trigger = false;
    };
    struct Contact {
        Vector3 pointOnA, pointOnB;
        Vector3 normalTowardA;
        float separation = 0;
    };
    struct Candidate {
        Key key;
        Ref<Collider> a, b;
        bool trigger = false;
        bool wasTouching = false;
        bool touch = false;
        Vector3 velocityA, velocityB;
        std::vector<Contact> contacts;  // only for a collision that is new this step
    };
    enum class EventKind { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
        const Candidate* candidate = nullptr;  // CollisionEnter: its contacts and velocities
    };

    bool WasTouching(const Key& key) const;
    static void Dispatch(const Event& e, std::vector<Ref<Behaviour>>& receivers);

    std::vector<Touching> touching;  // sorted by key
    std::vector<Candidate> candidateBuffer;
    std::vector<Event> eventBuffer;
    std::vector<Touching> nowBuffer;
    std::vector<int> slotBuffer;  // candidate index by pair, -1: free
    std::vector<Ref<Behaviour>> receiverBuffer;
    bool busy = false;  // dispatching: a nested Update must not reuse the buffers
};

}  // namespace engine
