#pragma once
// Works out, after each step, which collider pairs began touching, which
// triggers are overlapped and which stopped being so, by walking Bullet's
// contact manifolds and comparing with the step before, then tells the
// behaviours. Events are gathered first and sent afterwards through weak
// handles, so a handler may destroy objects, switch colliders off or even
// step the world again without pulling anything from under the walk.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Collider;
class PhysicsWorld;
class Rigidbody;
struct BodyState;

class ContactTracker {
public:
    void Update(PhysicsWorld& world);
    void Clear() {
        touching.clear();
        touchingFrom = 0;
        steadyNext = false;
    }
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
        size_t slot = 0;  // its entry in the table by pair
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

    // What a manifold between two plain shapes resolves to. Its pair stays the
    // same while the manifold lives, so it is worked out when the manifold (or
    // anything the world binds) changes, not every step.
    struct PairMemo {
        const void* manifold = nullptr;
        const void* object0 = nullptr;
        const void* object1 = nullptr;
        uint64_t bindings = 0;  // the world's binding count it was resolved under
        bool plain = false;     // neither side is a compound: one pair for every point
        bool resolved = false;  // both sides name a collider
        bool swap = false;      // body0's collider is the pair's b
        bool trigger = false;
        Key key;
        Ref<Collider> a, b;  // handles, so that a step need not read the colliders themselves
        const BodyState *bodyA = nullptr, *bodyB = nullptr;
        uint64_t touchedIn = 0;  // the update that last put its pair in `touching`
    };
    // Scratch of one update, kept between steps so that a step allocates nothing.
    struct Scratch {
        std::vector<Candidate> candidates;
        std::vector<Event> events;
        std::vector<Touching> now;
        std::vector<Touching> sorted;
        std::vector<int> slots;  // candidate index by pair, -1: free
        std::vector<Ref<Behaviour>> receivers;
        std::vector<std::pair<size_t, size_t>> marks;  // (memo, candidate) of plain manifolds
        // The touching pairs come in the order of the manifolds, which seldom
        // changes: the keys in that order and the sorting permutation found for them.
        std::vector<Key> orderKeys;
        std::vector<uint32_t> order;
    };

    bool WasTouching(const Key& key) const;
    bool SteadyStep(PhysicsWorld& world, int manifolds, std::vector<Event>& events, uint64_t self);
    void Send(const std::vector<Event>& events, std::vector<Ref<Behaviour>>& receivers, bool nested);
    static void Dispatch(const Event& e, std::vector<Ref<Behaviour>>& receivers);

    std::vector<Touching> touching;  // sorted by key
    uint64_t touchingFrom = 0;       // the update that made `touching`, 0: none
    // Each pair in `touching` came from a plain manifold of its own (SteadyStep may try).
    bool steadyNext = false;
    uint64_t updates = 0;
    std::vector<PairMemo> memos;  // by manifold index
    Scratch scratch;
    bool busy = false;  // dispatching: a nested Update must not reuse the scratch
};

}  // namespace engine
