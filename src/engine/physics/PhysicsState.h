#pragma once
// Inside the physics module only: the world's entry for each collider and
// rigidbody, and conversions between engine and Bullet types. Game code never
// includes this (it pulls in Bullet).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

// A game object's world pose and activity, read in one walk up the hierarchy.
// `chain` changes whenever any ancestor does (a re-parented collider may have
// changed rigidbody).
struct PoseSample {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    bool active = false;
    uintptr_t chain = 0;
    PoseSample() = default;
    PoseSample(const PoseSample&) = default;
    // Field by field: a pose is copied right after the sampler wrote it so,
    // and a block copy would read it back in wider pieces, which stalls.
    PoseSample& operator=(const PoseSample& o) {
        position = o.position;
        rotation = o.rotation;
        scale = o.scale;
        active = o.active;
        chain = o.chain;
        return *this;
    }
    bool operator==(const PoseSample&) const = default;
};
PoseSample SamplePose(const GameObject* go);

// One level of the walk: the values SamplePose reads from an object.
struct PoseLink {
    const GameObject* object = nullptr;
    Vector3 position;  // local, anchor offset included
    Quaternion rotation;
    Vector3 scale;
    bool active = false;
    bool offset = false;  // a transform kind with an anchor offset
    bool operator==(const PoseLink&) const = default;
};

// SamplePose with a memo of the chain's local values: for a wall that has not
// moved, a comparison per level replaces the quaternion sums, and a body that
// moved under a parent that did not is composed again from its own level only.
class PoseSampler {
public:
    const PoseSample& Sample(const GameObject* go);
    bool changed = true;  // the last Sample differed from the one before
    void Forget() { depth = -1; }

private:
    static constexpr int kMaxDepth = 8;
    // The walk's running values once links[i] is taken in, composing from the
    // root (links[depth - 1], its own values) down to the object (links[0]).
    struct Partial {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    PoseLink links[kMaxDepth];
    Partial partial[kMaxDepth];
    int depth = -1;
    PoseSample last;
};

// A collider's shape of the right kind; its size is set afterwards.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShapeParams& params);

// What a btCollisionObject's user index says its user pointer is.
enum OwnerKind : int { kOwnerNone = 0, kOwnerBody = 1, kOwnerCollider = 2 };

struct BodyState;

struct ColliderState {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    ColliderShapeParams params;       // as read this step
    ColliderShapeParams builtParams;  // what `shape` was made or sized for
    Vector3 builtScale{0, 0, 0};
    PoseSample pose;  // this step's
    PoseSampler sampler;
    bool borrowsPose = false;  // on its rigidbody's object: takes the body's walk
    bool active = false;       // enabled, object active in hierarchy
    bool trigger = false;      // isTrigger as last bound
    bool shapeStale = true;    // type or axis changed: make a new shape
    uintptr_t chain = 0;
    BodyState* body = nullptr;  // the rigidbody it moves with
    int childIndex = -1;        // in the body's compound, -1 when not a solid part of it

    // Its own collision object: a static collider, or a trigger (which never
    // joins a compound, because Bullet decides contact response per object).
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    int objectFlags = 0;
    Vector3 placedPosition;  // pose last given to `object` or to its compound child
    Quaternion placedRotation{0, 0, 0, 0};
    Vector3 placedCenter;

    Vector3 ShapePosition() const {
        const Vector3& c = collider->center;
        if (c == Vector3::Zero()) return pose.position;
        return pose.position + pose.rotation * Vector3::Scale(pose.scale, c);
    }
};

struct BodyState {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderState*> solids;  // compound child i is solids[i]
    bool direct = false;                 // the body uses solids[0]'s shape itself
    bool active = false;
    bool inWorld = false;
    bool shapeDirty = true;
    bool wasAwake = false;  // before this step
    PoseSample pose;
    PoseSampler sampler;
    uintptr_t chain = 0;

    // Settings as last handed to Bullet.
    bool kinematic = false;
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    bool useGravity = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    bool settingsApplied = false;

    // The Transform pose right after our last write (or the add): anything
    // else means code moved the object, and a dynamic body is teleported.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool movedByCall = false;  // a kinematic MovePosition/MoveRotation this step: write it back
    Vector3 movePosition;
    Quaternion moveRotation;
    Vector3 preStepVelocity;
};

// One side of a Bullet contact, resolved to our objects.
struct Party {
    ColliderState* collider = nullptr;
    BodyState* body = nullptr;
};
inline Party ResolveParty(const btCollisionObject* object, int childIndex) {
    Party p;
    if (!object) return p;
    if (object->getUserIndex() == kOwnerBody) {
        p.body = static_cast<BodyState*>(object->getUserPointer());
        if (p.body && !p.body->solids.empty()) {
            size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < p.body->solids.size()
                           ? static_cast<size_t>(childIndex)
                           : 0;
            p.collider = p.body->solids[i];
        }
    } else if (object->getUserIndex() == kOwnerCollider) {
        p.collider = static_cast<ColliderState*>(object->getUserPointer());
        if (p.collider) p.body = p.collider->body;
    }
    return p;
}

}  // namespace engine
