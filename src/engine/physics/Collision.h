#pragma once
// What a behaviour learns when one of its colliders starts touching another
// (OnCollisionEnter). Everything is seen from the receiving side: `collider`,
// `rigidbody`, `gameObject` and `transform` belong to the other party, and
// every contact normal points from the other party towards the receiver, so
// "push me away from what I hit" is `contacts[0].normal`.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;         // on the surface of the other collider, world space
    Vector3 normal;        // unit, from the other collider towards this one
    float separation = 0;  // negative while the two overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    // The other party. Like the phone engine, gameObject and transform are
    // those of the other collider's rigidbody when it has one (a car whose
    // collider sits on a child still reads as the car).
    Ref<GameObject> gameObject;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // none for a static collider
    Ref<Transform> transform;
    std::vector<ContactPoint> contacts;  // at least one
    // Velocity of the other party relative to this one, just before the step
    // that made them touch.
    Vector3 relativeVelocity;

    ContactPoint GetContact(int index) const {
        return index >= 0 && index < static_cast<int>(contacts.size()) ? contacts[static_cast<size_t>(index)]
                                                                       : ContactPoint{};
    }
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
