#pragma once
// The physics world: one Bullet dynamics world per engine, made on first use
// (a collider or rigidbody asks for it). Each fixed step it
//   1. brings Bullet up to date with the scene (objects switched on or off,
//      colliders added or changed, Transforms moved by code),
//   2. steps Bullet by exactly one fixed step,
//   3. writes the poses of dynamic bodies back to their Transforms,
//   4. reports contacts and trigger overlaps to the behaviours involved.
// Every Bullet object lives in here; components only hold a handle to their
// entry, so a component can go at any time without leaving Bullet dangling.

#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btEmptyShape;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class ContactTracker;
class GameObject;
class Rigidbody;
class Transform;
struct BodyState;
struct ColliderState;

// Which pairs without a trigger produce contacts. As in the phone engine, by
// default at least one side must be a dynamic body: a kinematic or static
// collider only meets dynamic bodies and triggers.
enum class ContactPairsMode {
    Default,
    EnableKinematicKinematicPairs,
    EnableKinematicStaticPairs,
    EnableAllContactPairs,
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;  // the rigidbody's when there is one, else the collider's
};

constexpr int kAllLayers = ~0;
constexpr int kDefaultRaycastLayers = ~(1 << 2);  // everything but "Ignore Raycast"

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of Engine::Current(), added to it when missing; nullptr (logged)
    // when no engine runs.
    static PhysicsWorld* Get();
    // The world of Engine::Current() if it has one already.
    static PhysicsWorld* Find();

    void OnFixedStep(float dt) override;

    Vector3 gravity() const { return gravityValue; }
    void SetGravity(Vector3 g);
    ContactPairsMode contactPairsMode() const { return pairsMode; }
    void SetContactPairsMode(ContactPairsMode mode);

    // Closest hit along the ray within maxDistance, colliders on layers in
    // layerMask only. Changes made since the last step are seen.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 bool hitTriggers = true);
    // Brings Bullet up to date with the scene without stepping.
    void SyncTransforms();

    // Bookkeeping for tests and benchmarks.
    long StepCount() const { return stepCount; }
    int CollisionObjectCount() const;
    btDiscreteDynamicsWorld* BulletWorld() const { return dynamicsWorld.get(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ContactTracker;
    friend struct PairFilter;

    // Registration, from the components' OnAttached / OnDetached.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* rigidbody);
    void Unregister(Rigidbody* rigidbody);

    // [SECTION] sync
    void Sync();
    void Poll();
    void Rebind();
    void RebuildBodyShape(BodyState& b);
    void UpdateShapes();
    void PlaceBodies();
    void PlaceOwnObjects();
    void WriteBack();

    // [SECTION] per-object helpers
    void ApplySettings(BodyState& b);
    static bool SettingsCurrent(const BodyState& b);
    void ApplyMassProps(BodyState& b);
    void ApplyGravity(BodyState& b);
    void AddBody(BodyState& b);
    void RemoveBody(BodyState& b);
    void AddOwnObject(ColliderState& c);
    void RemoveOwnObject(ColliderState& c);
    void EnsureOwnObject(ColliderState& c);
    void Teleport(BodyState& b, Vector3 p, Quaternion q);
    void WakeBodiesNear(const btCollisionObject& object);
    void ResizeShape(ColliderState& c);
    BodyState* FindBodyFor(const GameObject* go) const;
    float LinearDampingFor(float drag) const;

    std::unique_ptr<btCollisionConfiguration> collisionConfig;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamicsWorld;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;
    std::unique_ptr<btEmptyShape> emptyShape;  // shape of a body whose colliders are all triggers
    std::unique_ptr<ContactTracker> tracker;

    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::pair<const GameObject*, BodyState*>> activeBodies;  // by object, for attachment
    std::vector<ColliderState*> resized;  // shapes whose size or scale changed this step
    bool structureDirty = false;
    // Counts changes to what a Bullet object resolves to (a rigidbody's
    // parts, a collider's body or trigger flag, entries coming and going):
    // the contact tracker's memos of pairs hold while it stays.
    uint64_t bindings = 1;
    Vector3 gravityValue{0, -9.81f, 0};
    ContactPairsMode pairsMode = ContactPairsMode::Default;
    float fixedStep = 0.02f;
    long stepCount = 0;
};

}  // namespace engine
