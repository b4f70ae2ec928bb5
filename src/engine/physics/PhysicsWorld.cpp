/*
 * Mirrors the engine's colliders and rigidbodies into a Bullet world, steps it and copies the
 * results back to the Transforms. Registration makes a state entry and raises structureDirty; the
 * next Sync polls poses and settings, rebinds colliders to bodies, resizes shapes and places the
 * objects. A fixed step runs Sync, then Bullet, then WriteBack, then the contact tracker, while a
 * ray cast runs Sync alone before asking Bullet. The poses last written or placed are remembered,
 * which is how a move made by game code is told from one made by the simulation.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

// [SECTION] pair filter

// Decides which pairs Bullet looks at, with the phone engine's rules: nothing
// between two static colliders or within one rigidbody; a trigger meets
// anything as long as one side has a rigidbody; solid pairs need a dynamic
// body unless the pairs mode lets kinematic ones in.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        // Child -1 makes ResolveParty answer with a body's first solid. That one can stand for the
        // whole compound, as the rules need only the body and whether it has a solid at all.
        Party a = ResolveParty(o0, -1);
        Party b = ResolveParty(o1, -1);
        if (!a.collider || !b.collider) return false;  // a rigidbody made of triggers only
        if (a.body && a.body == b.body) return false;
        // Only a collider's own object can be a trigger. The first solid standing in for a body
        // does not count, because Rebind keeps triggers out of the body's shape.
        bool aTrigger = o0->getUserIndex() == kOwnerCollider && a.collider->trigger;
        bool bTrigger = o1->getUserIndex() == kOwnerCollider && b.collider->trigger;
        if (aTrigger || bTrigger) return a.body || b.body;
        bool aDynamic = a.body && !a.body->kinematic;
        bool bDynamic = b.body && !b.body->kinematic;
        if (aDynamic || bDynamic) return true;
        if (!a.body && !b.body) return false;
        // Neither side is dynamic from here on, so a body that is present is kinematic. A
        // kinematic platform against a bodiless wall, for example, passes under
        // EnableKinematicStaticPairs or EnableAllContactPairs and is turned away under
        // EnableKinematicKinematicPairs.
        ContactPairsMode mode = world->contactPairsMode();
        if (mode == ContactPairsMode::EnableAllContactPairs) return true;
        if (a.body && b.body) return mode == ContactPairsMode::EnableKinematicKinematicPairs;
        return mode == ContactPairsMode::EnableKinematicStaticPairs;
    }
};

// [SECTION] module

PhysicsWorld::PhysicsWorld() {
    collisionConfig = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(collisionConfig.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamicsWorld = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                              solver.get(), collisionConfig.get());
    dynamicsWorld->setGravity(ToBt(gravityValue));
    // Sleeping and static objects keep their boxes; we refresh the ones we move.
    dynamicsWorld->setForceUpdateAllAabbs(false);
    auto filter = std::make_unique<PairFilter>();
    filter->world = this;
    pairFilter = std::move(filter);
    dynamicsWorld->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    emptyShape = std::make_unique<btEmptyShape>();
    tracker = std::make_unique<ContactTracker>();
    if (Engine* e = Engine::Current()) fixedStep = e->settings.fixedDeltaTime;
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (an engine torn down out of order)
    // must not reach back into it.
    for (auto& c : colliders) {
        // Objects leave Bullet while the states still exist: removal wakes neighbours through
        // WakeBodiesNear, which reads the bodies and the shapes that the colliders own. Clearing
        // either list before both loops are done would pull those away.
        RemoveOwnObject(*c);
        c->collider->world = nullptr;
        c->collider->state = nullptr;
    }
    for (auto& b : bodies) {
        RemoveBody(*b);
        b->rigidbody->world = nullptr;
        b->rigidbody->state = nullptr;
    }
    colliders.clear();
    bodies.clear();
    // Reset by hand so that the world goes while the dispatcher, broadphase and solver it points
    // to still exist.
    dynamicsWorld.reset();
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Get() {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("PhysicsWorld: no engine is running; physics components stay inert");
        return nullptr;
    }
    if (auto* w = e->GetModule<PhysicsWorld>()) return w;
    return e->AddModule<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravityValue = g;
    // Bodies are registered with BT_DISABLE_WORLD_GRAVITY, so this call alone would leave them on
    // the old value; ApplyGravity hands the new one to each body.
    dynamicsWorld->setGravity(ToBt(g));
    // Bullet only passes a new gravity to awake bodies; ours all follow it.
    for (auto& b : bodies) ApplyGravity(*b);
}

void PhysicsWorld::SetContactPairsMode(ContactPairsMode mode) {
    if (mode == pairsMode) return;
    pairsMode = mode;
    // Pairs already in Bullet's cache were let in by the old rule: re-add all.
    for (auto& b : bodies)
        if (b->inWorld) {
            RemoveBody(*b);
            AddBody(*b);
        }
    for (auto& c : colliders)
        if (c->objectInWorld) {
            RemoveOwnObject(*c);
            AddOwnObject(*c);
        }
}

int PhysicsWorld::CollisionObjectCount() const {
    return dynamicsWorld->getNumCollisionObjects();
}

void PhysicsWorld::OnFixedStep(float dt) {
    if (dt <= 0) return;
    if (dt != fixedStep) {
        fixedStep = dt;
        for (auto& b : bodies) b->drag = b->angularDrag = -1;  // damping is worked out per step length
    }
    Sync();
    for (auto& b : bodies) {
        if (!b->inWorld) continue;
        b->preStepVelocity = FromBt(b->body->getLinearVelocity());
        // Kept because a body can fall asleep during the step: WriteBack must still copy the last
        // of its motion to the Transform.
        b->wasAwake = b->body->isActive();
    }
    // One fixed step, never a variable one and never a catch-up of several:
    // the engine's own accumulator decides how many steps a frame gets.
    dynamicsWorld->stepSimulation(dt, 1, dt);
    ++stepCount;
    WriteBack();
    // Runs last because its handlers are game code: by now the Transforms hold this step's poses,
    // and none of the loops above is still walking the bodies.
    tracker->Update(*this);
}

void PhysicsWorld::SyncTransforms() {
    Sync();
}

// [SECTION] registration

void PhysicsWorld::Register(Collider* collider) {
    // The state's address is shared with the collider and later with Bullet's user pointer, so it
    // is held by unique_ptr: the vector may grow without moving it.
    auto s = std::make_unique<ColliderState>();
    s->collider = collider;
    collider->state = s.get();
    collider->world = this;
    colliders.push_back(std::move(s));
    structureDirty = true;
    ++bindings;
}

namespace {
// Takes the body's shape apart so that none of its colliders' shapes is in use.
void DetachShape(BodyState& b, btCollisionShape* empty) {
    // The body must let go first, because the compound freed next may be its current shape.
    // Callers take the body out of the world before this, so Bullet does not step or pair it half
    // taken apart.
    b.body->setCollisionShape(empty);
    b.compound.reset();
    for (ColliderState* s : b.solids) s->childIndex = -1;
    b.solids.clear();
    b.direct = false;
    b.shapeDirty = true;
}
}  // namespace

void PhysicsWorld::Unregister(Collider* collider) {
    ColliderState* s = collider->state;
    if (!s) return;
    ++bindings;
    // The body's shape still points at this collider's shape, which is freed with the state below.
    // Taking the body's shape apart leaves shapeDirty set, so the next Rebind builds it again from
    // the colliders that remain.
    if (s->body && s->childIndex >= 0) {
        RemoveBody(*s->body);
        DetachShape(*s->body, emptyShape.get());
    }
    RemoveOwnObject(*s);
    collider->state = nullptr;
    collider->world = nullptr;
    colliders.erase(std::find_if(colliders.begin(), colliders.end(), [s](auto& c) { return c.get() == s; }));
    structureDirty = true;
}

void PhysicsWorld::Register(Rigidbody* rigidbody) {
    auto s = std::make_unique<BodyState>();
    s->rigidbody = rigidbody;
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, emptyShape.get(), btVector3(1, 1, 1));
    s->body = std::make_unique<btRigidBody>(info);
    s->body->setUserIndex(kOwnerBody);
    s->body->setUserPointer(s.get());
    // Gravity is ours to hand out (useGravity, and sleeping bodies too).
    s->body->setFlags(s->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigidbody->state = s.get();
    rigidbody->world = this;
    bodies.push_back(std::move(s));
    structureDirty = true;
    ++bindings;
}

void PhysicsWorld::Unregister(Rigidbody* rigidbody) {
    BodyState* s = rigidbody->state;
    if (!s) return;
    ++bindings;
    RemoveBody(*s);
    DetachShape(*s, emptyShape.get());
    for (auto& c : colliders) {
        if (c->body != s) continue;
        RemoveOwnObject(*c);  // a trigger riding on this body
        c->body = nullptr;
    }
    activeBodies.erase(std::remove_if(activeBodies.begin(), activeBodies.end(),
                                      [s](const auto& e) { return e.second == s; }),
                       activeBodies.end());
    rigidbody->state = nullptr;
    rigidbody->world = nullptr;
    bodies.erase(std::find_if(bodies.begin(), bodies.end(), [s](auto& b) { return b.get() == s; }));
    structureDirty = true;
}

// [SECTION] sync

void PhysicsWorld::Sync() {
    // The order matters. Poll fills in the poses and raises structureDirty, Rebind settles which
    // body each collider belongs to, and sizes and placements follow because they are handed to
    // Bullet through those bindings. Placing first would move children in a compound that is about
    // to be replaced.
    Poll();
    if (structureDirty) Rebind();
    UpdateShapes();
    if (structureDirty) Rebind();
    PlaceBodies();
    PlaceOwnObjects();
}

void PhysicsWorld::Poll() {
    resized.clear();
    for (auto& b : bodies) {
        b->pose = b->sampler.Sample(b->rigidbody->gameObject);
        if (b->pose.active != b->active || b->pose.chain != b->chain) structureDirty = true;
        b->active = b->pose.active;
    }
    for (auto& c : colliders) {
        Collider& col = *c->collider;
        // A collider on its rigidbody's own object reads the body's walk.
        if (c->body && c->body->rigidbody->gameObject == col.gameObject) {
            // The collider's own walk is skipped, so the flag that PlaceBodies and PlaceOwnObjects
            // read is worked out by comparing poses. The first borrowed pose counts as changed
            // whatever its value.
            c->sampler.changed = !c->borrowsPose || !(c->pose == c->body->pose);
            c->pose = c->body->pose;
            if (!c->borrowsPose) c->sampler.Forget();  // stale once it walks on its own again
            c->borrowsPose = true;
        } else {
            c->borrowsPose = false;
            c->pose = c->sampler.Sample(col.gameObject);
        }
        bool active = c->pose.active && col.enabled;
        if (active != c->active || col.isTrigger != c->trigger || c->pose.chain != c->chain)
            structureDirty = true;
        c->active = active;
        col.ReadShapeParams(c->params);
        if (c->shape && (c->params != c->builtParams || c->pose.scale != c->builtScale)) {
            const ColliderShapeParams& p = c->params;
            // Bullet has a separate class for each shape type and capsule axis, so those changes
            // need a new shape. A sphere going from radius 0.5 to 1 is only queued in `resized`,
            // and UpdateShapes changes it in place.
            if (p.type != c->builtParams.type || p.axis != c->builtParams.axis) {
                c->shapeStale = true;
                structureDirty = true;
            } else {
                resized.push_back(c.get());
            }
        }
        if (c->borrowsPose && c->childIndex == 0 && c->body->direct && col.center != Vector3::Zero()) {
            c->body->shapeDirty = true;  // now off-centre: needs a compound
            structureDirty = true;
        }
    }
}

BodyState* PhysicsWorld::FindBodyFor(const GameObject* go) const {
    // The nearest active rigidbody wins, starting with the object itself. If both a car and its
    // trailer below have one, a wheel under the trailer goes to the trailer, or to the car while
    // the trailer's is inactive.
    for (const GameObject* g = go; g; g = g->Parent())
        for (const auto& [object, body] : activeBodies)
            if (object == g) return body;
    return nullptr;
}

void PhysicsWorld::Rebind() {
    structureDirty = false;
    // Contact memos record the count they were resolved under, so raising it has them resolved
    // again instead of naming a body that the collider has left.
    ++bindings;
    activeBodies.clear();
    for (auto& b : bodies) {
        b->chain = b->pose.chain;
        if (b->active) activeBodies.emplace_back(b->rigidbody->gameObject, b.get());
    }
    std::vector<std::vector<ColliderState*>> solids(bodies.size());
    auto indexOf = [this](const BodyState* b) {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].get() == b) return i;
        return bodies.size();
    };
    for (auto& cp : colliders) {
        ColliderState& c = *cp;
        BodyState* want = c.active ? FindBodyFor(c.collider->gameObject) : nullptr;
        bool trigger = c.collider->isTrigger;
        bool solidBefore = c.childIndex >= 0;
        if (c.shapeStale || !c.shape) {
            // The old shape is freed when the new one is assigned, so both its users, the body's
            // shape and the collider's own object, must drop it first.
            if (c.body && solidBefore) {
                RemoveBody(*c.body);
                DetachShape(*c.body, emptyShape.get());
            }
            RemoveOwnObject(c);
            c.object.reset();
            ColliderShapeParams p = c.collider->ShapeParams();
            c.shape = MakeShape(p);
            c.builtParams = p;
            c.builtScale = {0, 0, 0};
            c.shapeStale = false;
            ResizeShape(c);
        }
        if (want != c.body || trigger != c.trigger) {
            if (c.body && c.childIndex >= 0) {
                RemoveBody(*c.body);
                DetachShape(*c.body, emptyShape.get());
            }
            // Done before c.trigger changes, because RemoveOwnObject looks at the old kind to
            // decide whether bodies resting on this collider must be woken.
            RemoveOwnObject(c);
            c.body = want;
            c.trigger = trigger;
        }
        c.chain = c.pose.chain;
        if (c.active && !c.trigger && c.body) {
            size_t i = indexOf(c.body);
            if (i < solids.size()) solids[i].push_back(&c);
        }
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyState& b = *bodies[i];
        if (solids[i] != b.solids) b.shapeDirty = true;
        if (b.shapeDirty) {
            RemoveBody(b);
            DetachShape(b, emptyShape.get());
            b.solids = std::move(solids[i]);
            RebuildBodyShape(b);
        }
        if (b.active && !b.inWorld)
            AddBody(b);
        else if (!b.active && b.inWorld)
            RemoveBody(b);
    }
    // Comes last because adding an object runs the pair filter, which reads the body, trigger flag
    // and solids settled above.
    for (auto& c : colliders) EnsureOwnObject(*c);
}

void PhysicsWorld::RebuildBodyShape(BodyState& b) {
    b.shapeDirty = false;
    btCollisionShape* shape = emptyShape.get();
    if (b.solids.size() == 1 && b.solids[0]->collider->gameObject == b.rigidbody->gameObject &&
        b.solids[0]->collider->center == Vector3::Zero()) {
        // The common case, a body with one collider of its own: no compound.
        b.direct = true;
        b.solids[0]->childIndex = 0;
        shape = b.solids[0]->shape.get();
    } else if (!b.solids.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        // Children are stored relative to the body. With an unrotated body at (10, 0, 0) and a
        // collider at (12, 0, 0), the child sits at (2, 0, 0), and it stays there while both move
        // together.
        Quaternion inv = Quaternion::Inverse(b.pose.rotation);
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderState& s = *b.solids[i];
            s.placedCenter = s.collider->center;
            s.placedPosition = inv * (s.ShapePosition() - b.pose.position);
            s.placedRotation = (inv * s.pose.rotation).Normalized();
            s.childIndex = static_cast<int>(i);
            b.compound->addChildShape(ToBt(s.placedPosition, s.placedRotation), s.shape.get());
        }
        shape = b.compound.get();
    }
    b.body->setCollisionShape(shape);
    ApplyMassProps(b);
}

void PhysicsWorld::UpdateShapes() {
    for (ColliderState* cs : resized) {
        ColliderState& c = *cs;
        const ColliderShapeParams& p = c.params;
        // An inactive collider keeps its old builtParams, so each Poll queues it again until it is
        // active and gets its size here. Entries with another type or axis are left to Rebind,
        // since ResizeShape casts by type.
        if (!c.active || !c.shape || p.type != c.builtParams.type || p.axis != c.builtParams.axis) continue;
        c.builtParams = p;
        ResizeShape(c);
        if (c.objectInWorld) dynamicsWorld->updateSingleAabb(c.object.get());
        if (c.body && c.childIndex >= 0) {
            BodyState& b = *c.body;
            // The transform passed in is the one already there. The call is made so that the
            // compound refreshes the child's box and its own bounds after the size change.
            if (b.compound)
                b.compound->updateChildTransform(c.childIndex, b.compound->getChildTransform(c.childIndex),
                                                 true);
            ApplyMassProps(b);
            if (b.inWorld) {
                b.body->activate(true);
                dynamicsWorld->updateSingleAabb(b.body.get());
            }
        }
    }
    resized.clear();
}

void PhysicsWorld::ResizeShape(ColliderState& c) {
    Vector3 s{std::fabs(c.pose.scale.x), std::fabs(c.pose.scale.y), std::fabs(c.pose.scale.z)};
    c.builtScale = c.pose.scale;
    const ColliderShapeParams& p = c.builtParams;
    switch (p.type) {
        case ColliderShapeType::Box: {
            auto* box = static_cast<btBoxShape*>(c.shape.get());
            Vector3 half =
                Vector3::Scale(s, {std::fabs(p.size.x), std::fabs(p.size.y), std::fabs(p.size.z)}) * 0.5f;
            // Bullet keeps a margin inside the box; thin boxes get a thinner one.
            float margin = std::clamp(std::min({half.x, half.y, half.z}) * 0.5f, 0.0005f, 0.04f);
            // The margin is set first because setMargin rewrites the implicit dimensions itself. A
            // box of 1 by 1 by 0.02 has half extents 0.5, 0.5 and 0.01, so its margin is 0.005 and
            // the inner box 0.495, 0.495 and 0.005; together they give the full size again.
            box->setMargin(margin);
            box->setImplicitShapeDimensions(btVector3(std::max(half.x - margin, 0.0f),
                                                      std::max(half.y - margin, 0.0f),
                                                      std::max(half.z - margin, 0.0f)));
            break;
        }
        case ColliderShapeType::Sphere: {
            float r = std::fabs(p.radius) * std::max({s.x, s.y, s.z});
            static_cast<btSphereShape*>(c.shape.get())->setUnscaledRadius(std::max(r, 1e-4f));
            break;
        }
        case ColliderShapeType::Capsule: {
            int axis = p.axis;
            // The two axes other than the capsule's own: for axis 1 these are 2 and 0. The larger
            // scale wins, because the cross-section has to stay round.
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(std::fabs(p.radius) * across, 1e-4f);
            // A capsule shorter than its two caps is a sphere; Bullet's scaling
            // cannot be 0, so the straight part keeps a hair of length.
            float halfStraight = std::max(std::fabs(p.height) * s[axis] * 0.5f - r, 1e-5f);
            // MakeShape's capsule has radius 1 and a half straight part of 1, so the wanted sizes
            // serve directly as scale factors. Height 3 and radius 0.5 at scale 1 give 0.5 across
            // and 1.5 - 0.5 = 1 along the axis.
            btVector3 scaling(r, r, r);
            scaling[axis] = halfStraight;
            c.shape->setLocalScaling(scaling);
            break;
        }
    }
}

// Every setting as ApplySettings last handed it to Bullet: it would do nothing.
inline bool PhysicsWorld::SettingsCurrent(const BodyState& b) {
    const Rigidbody& rb = *b.rigidbody;
    // maxAngularVelocity is left out because it is not handed to Bullet here; WriteBack reads it
    // from the rigidbody and applies the limit itself.
    return b.settingsApplied && rb.isKinematic == b.kinematic && rb.mass == b.mass && rb.drag == b.drag &&
           rb.angularDrag == b.angularDrag && rb.useGravity == b.useGravity &&
           rb.constraints == b.constraints && rb.collisionDetectionMode == b.detection;
}

void PhysicsWorld::PlaceBodies() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inWorld) continue;
        if (!SettingsCurrent(b)) ApplySettings(b);
        btRigidBody& body = *b.body;
        bool moved = b.hasMovePosition || b.hasMoveRotation;
        if (b.kinematic) {
            Vector3 p = b.hasMovePosition ? b.movePosition : b.pose.position;
            Quaternion q = b.hasMoveRotation ? b.moveRotation : b.pose.rotation;
            b.movedByCall = moved;
            btTransform t = ToBt(p, q);
            // Bullet derives the kinematic velocity from this, so it pushes.
            if (!(t == body.getWorldTransform())) body.setWorldTransform(t);
        } else {
            bool codeMoved = b.pose.position != b.writtenPosition || b.pose.rotation != b.writtenRotation;
            if (moved || codeMoved) {
                // The base is the Transform's pose if code moved it, otherwise Bullet's current
                // one, and a requested position or rotation then replaces its own half only. After
                // a lone MoveRotation the body turns and keeps the position Bullet has for it.
                Vector3 p = codeMoved ? b.pose.position : FromBt(body.getWorldTransform().getOrigin());
                Quaternion q = codeMoved ? b.pose.rotation : FromBt(body.getWorldTransform().getRotation());
                if (b.hasMovePosition) p = b.movePosition;
                if (b.hasMoveRotation) q = b.moveRotation;
                Teleport(b, p, q);
            }
        }
        b.hasMovePosition = b.hasMoveRotation = false;
        if (!b.compound) continue;
        // Child colliders that moved relative to the body (a car's visual body
        // swinging into a drift) move inside the compound.
        bool shifted = b.sampler.changed;
        for (ColliderState* s : b.solids)
            shifted = shifted || s->sampler.changed || s->collider->center != s->placedCenter;
        if (!shifted) continue;
        Quaternion inv = Quaternion::Inverse(b.pose.rotation);
        bool changed = false;
        for (ColliderState* s : b.solids) {
            Vector3 lp = inv * (s->ShapePosition() - b.pose.position);
            Quaternion lq = (inv * s->pose.rotation).Normalized();
            s->placedCenter = s->collider->center;
            // A pose change that carries body and child along together can leave the relative pose
            // as it was. Such a child is skipped, so the body is not woken for nothing.
            if (lp == s->placedPosition && lq == s->placedRotation) continue;
            s->placedPosition = lp;
            s->placedRotation = lq;
            b.compound->updateChildTransform(s->childIndex, ToBt(lp, lq), false);
            changed = true;
        }
        if (changed) {
            b.compound->recalculateLocalAabb();
            body.activate(true);
        }
    }
}

void PhysicsWorld::PlaceOwnObjects() {
    for (auto& cp : colliders) {
        ColliderState& c = *cp;
        if (!c.objectInWorld || (!c.sampler.changed && c.collider->center == c.placedCenter)) continue;
        c.placedCenter = c.collider->center;
        Vector3 p = c.ShapePosition();
        Quaternion q = c.pose.rotation;
        if (p == c.placedPosition && q == c.placedRotation) continue;
        c.placedPosition = p;
        c.placedRotation = q;
        c.object->setWorldTransform(ToBt(p, q));
        dynamicsWorld->updateSingleAabb(c.object.get());
        if (!c.body) WakeBodiesNear(*c.object);
    }
}

void PhysicsWorld::WriteBack() {
    // Bodies under one parent in a row share one check of its pose: writing a
    // child never moves its parent. A root written may be anyone's ancestor.
    const Transform* runParent = nullptr;
    Transform::ParentPose runPose;
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        // A kinematic body follows its Transform, so it is written only after a move call. A
        // dynamic one is written if it was awake before or after the step, which covers both
        // falling asleep and being woken.
        bool write = b.kinematic ? b.movedByCall : (b.wasAwake || body.isActive());
        b.movedByCall = false;
        if (!write) continue;
        if (!b.kinematic && b.rigidbody->maxAngularVelocity >= 0) {
            btVector3 w = body.getAngularVelocity();
            float limit = b.rigidbody->maxAngularVelocity;
            // Scales the spin down and keeps its axis: at a limit of 7, a speed of 14 is
            // multiplied by 0.5.
            if (w.length2() > limit * limit) body.setAngularVelocity(w * (limit / w.length()));
        }
        const btTransform& t = body.getWorldTransform();
        Transform* tr = b.rigidbody->transform();
        if (const Transform* p = tr->parent()) {
            if (p != runParent) {
                runPose = p->PoseForChildren();
                runParent = p;
            }
            tr->SetPositionAndRotationUnder(runPose, FromBt(t.getOrigin()), FromBt(t.getRotation()));
        } else {
            tr->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
            runParent = nullptr;
        }
        // Read back from the Transform rather than taken from Bullet, because turning a world pose
        // into local values and back can round. PlaceBodies compares the next sample with this
        // one, and a difference would count as a move by code.
        b.pose = b.sampler.Sample(b.rigidbody->gameObject);
        b.writtenPosition = b.pose.position;
        b.writtenRotation = b.pose.rotation;
    }
}

// [SECTION] per-object helpers

float PhysicsWorld::LinearDampingFor(float drag) const {
    // The phone engine keeps (1 - dt * drag) of the velocity each step; Bullet
    // keeps (1 - damping)^dt. Same result for our fixed step.
    float keep = 1.0f - fixedStep * std::max(drag, 0.0f);
    if (keep <= 0) return 1.0f;
    // With a step of 0.02 and a drag of 1, keep is 0.98 and 0.98^50 is about 0.364, so the damping
    // is about 0.636. Bullet then raises 0.364 to the power 0.02 and arrives at 0.98 again.
    return 1.0f - std::pow(keep, 1.0f / fixedStep);
}

void PhysicsWorld::ApplySettings(BodyState& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (!b.settingsApplied || rb.isKinematic != b.kinematic) {
        bool wasIn = b.inWorld;
        // Bullet sorts a body into its lists and collision groups when it is added, so the body
        // has to be out of the world while its kind changes.
        RemoveBody(b);
        // Recorded before AddBody below, which calls ApplySettings again: the nested call then
        // finds the kind up to date, passes over this block and applies the remaining settings
        // before the body goes in.
        b.kinematic = rb.isKinematic;
        b.settingsApplied = true;
        int flags = body.getCollisionFlags();
        body.setCollisionFlags(b.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                           : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        ApplyMassProps(b);
        // Triggers riding on this body were paired by its old kind.
        for (auto& c : colliders)
            if (c->body == &b && c->objectInWorld) {
                RemoveOwnObject(*c);
                AddOwnObject(*c);
            }
        if (wasIn) AddBody(b);
    }
    if (rb.mass != b.mass) ApplyMassProps(b);
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        body.setDamping(LinearDampingFor(rb.drag), LinearDampingFor(rb.angularDrag));
    }
    if (rb.useGravity != b.useGravity) ApplyGravity(b);
    if (rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        auto axis = [&](RigidbodyConstraints f) { return HasFlag(rb.constraints, f) ? 0.0f : 1.0f; };
        btVector3 lin(axis(RigidbodyConstraints::FreezePositionX),
                      axis(RigidbodyConstraints::FreezePositionY),
                      axis(RigidbodyConstraints::FreezePositionZ));
        btVector3 ang(axis(RigidbodyConstraints::FreezeRotationX),
                      axis(RigidbodyConstraints::FreezeRotationY),
                      axis(RigidbodyConstraints::FreezeRotationZ));
        body.setLinearFactor(lin);
        body.setAngularFactor(ang);
        // A newly frozen axis stops at once rather than coasting on.
        body.setLinearVelocity(body.getLinearVelocity() * lin);
        body.setAngularVelocity(body.getAngularVelocity() * ang);
        if (b.inWorld) body.activate(true);
    }
    if (rb.collisionDetectionMode != b.detection) {
        b.detection = rb.collisionDetectionMode;
        ApplyMassProps(b);  // also sets the swept sphere, which depends on the shape
    }
}

void PhysicsWorld::ApplyMassProps(BodyState& b) {
    btRigidBody& body = *b.body;
    // The raw mass is recorded, not the clamped one used below. Otherwise a mass of 0 would differ
    // from the record at each check and be applied again each step.
    b.mass = b.rigidbody->mass;
    btCollisionShape* shape = body.getCollisionShape();
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        float m = std::max(b.rigidbody->mass, 1e-7f);
        btVector3 inertia(1, 1, 1);
        if (shape && shape != emptyShape.get())
            shape->calculateLocalInertia(m, inertia);
        else
            inertia = btVector3(0.1f, 0.1f, 0.1f) * m;  // a half-unit ball, for bodies made of triggers
        body.setMassProps(m, inertia);
        body.updateInertiaTensor();
    }
    // Bullet stores a body's gravity as a force, mass times acceleration, so it is handed over
    // again once the mass is set.
    ApplyGravity(b);
    bool ccd =
        b.detection != CollisionDetectionMode::Discrete && !b.kinematic && shape && shape != emptyShape.get();
    if (ccd) {
        // Sweep a ball a bit smaller than the body's thinnest half so a fast
        // car cannot pass through a thin wall in one step.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = (hi - lo) * 0.5f;
        float r = std::max(std::min({ext.x(), ext.y(), ext.z()}), 0.01f);
        // A body of 4 by 1 by 2 has half extents 2, 0.5 and 1, so r is 0.5: sweeping starts once
        // it moves more than 0.25 in a step, with a ball of radius 0.4.
        body.setCcdMotionThreshold(r * 0.5f);
        body.setCcdSweptSphereRadius(r * 0.8f);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
}

void PhysicsWorld::ApplyGravity(BodyState& b) {
    b.useGravity = b.rigidbody->useGravity;
    bool on = b.useGravity && !b.kinematic;
    b.body->setGravity(on ? ToBt(gravityValue) : btVector3(0, 0, 0));
}

void PhysicsWorld::AddBody(BodyState& b) {
    if (b.inWorld) return;
    // Settings come before the body is added, because adding it runs the pair filter, which reads
    // b.kinematic.
    ApplySettings(b);
    if (b.inWorld) return;  // ApplySettings may have added it already
    btRigidBody& body = *b.body;
    btTransform t = ToBt(b.pose.position, b.pose.rotation);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);  // no made-up velocity for a kinematic body
    if (!b.kinematic) body.updateInertiaTensor();
    dynamicsWorld->addRigidBody(&body);
    // Forced after the add, which may itself put a body without mass to sleep. A kinematic body
    // must stay awake, since Bullet skips sleeping ones when it derives kinematic velocities.
    body.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    // The sampled pose counts as written, so the next PlaceBodies does not take it for a move by
    // code.
    b.writtenPosition = b.pose.position;
    b.writtenRotation = b.pose.rotation;
    b.inWorld = true;
}

void PhysicsWorld::RemoveBody(BodyState& b) {
    if (!b.inWorld) return;
    dynamicsWorld->removeRigidBody(b.body.get());
    b.inWorld = false;
    // Needs the shape the body had in the world, which is why callers run RemoveBody before
    // DetachShape: with the empty shape in place, WakeBodiesNear returns at once and bodies
    // resting on this one would stay asleep.
    WakeBodiesNear(*b.body);
}

void PhysicsWorld::EnsureOwnObject(ColliderState& c) {
    // A solid collider with a rigidbody lives inside the body's shape and needs no object here.
    // Triggers get their own even on a body, and so do solids without one.
    bool want = c.active && c.shape && (c.trigger || !c.body);
    if (!want) {
        RemoveOwnObject(c);
        return;
    }
    int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.object && c.objectInWorld && flags == c.objectFlags) return;
    RemoveOwnObject(c);
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserIndex(kOwnerCollider);
        c.object->setUserPointer(&c);
    }
    c.object->setCollisionShape(c.shape.get());
    c.object->setCollisionFlags(flags);
    c.objectFlags = flags;
    AddOwnObject(c);
}

void PhysicsWorld::AddOwnObject(ColliderState& c) {
    if (c.objectInWorld || !c.object) return;
    c.placedCenter = c.collider->center;
    c.placedPosition = c.ShapePosition();
    c.placedRotation = c.pose.rotation;
    c.object->setWorldTransform(ToBt(c.placedPosition, c.placedRotation));
    dynamicsWorld->addCollisionObject(c.object.get());
    // Static colliders sleep like Bullet's own static bodies (no work against
    // sleeping bodies); a trigger riding on a rigidbody stays awake with it.
    c.object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.objectInWorld = true;
    if (!c.body) WakeBodiesNear(*c.object);
}

void PhysicsWorld::RemoveOwnObject(ColliderState& c) {
    if (!c.objectInWorld) return;
    dynamicsWorld->removeCollisionObject(c.object.get());
    c.objectInWorld = false;
    // What rested on it must fall rather than sleep in the air.
    if (!c.trigger) WakeBodiesNear(*c.object);
}

void PhysicsWorld::Teleport(BodyState& b, Vector3 p, Quaternion q) {
    btTransform t = ToBt(p, q.Normalized());
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
    } else {
        body.setCenterOfMassTransform(t);
        body.setInterpolationWorldTransform(t);
        body.activate(true);
    }
    // Refreshes the broadphase box at once, so a ray cast finds the body at its new place without
    // waiting for a step.
    if (b.inWorld) dynamicsWorld->updateSingleAabb(&body);
}

void PhysicsWorld::WakeBodiesNear(const btCollisionObject& o) {
    const btCollisionShape* shape = o.getCollisionShape();
    if (!shape || shape == emptyShape.get()) return;
    btVector3 lo, hi;
    shape->getAabb(o.getWorldTransform(), lo, hi);
    // A margin, so that a body resting on the surface counts as near it.
    lo -= btVector3(0.05f, 0.05f, 0.05f);
    hi += btVector3(0.05f, 0.05f, 0.05f);
    for (auto& b : bodies) {
        // Kinematic bodies do not fall asleep here and awake ones need nothing, which leaves the
        // box test to sleeping dynamic bodies other than the object itself.
        if (!b->inWorld || b->kinematic || b->body->isActive() || b->body.get() == &o) continue;
        btVector3 blo, bhi;
        b->body->getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body->activate(true);
    }
}

// [SECTION] queries

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, bool hitTriggers) {
    hit = RaycastHit{};
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance > 0)) return false;
    Sync();
    // Bullet casts between two points, so an infinite distance needs a finite end; without one the
    // end point and the hit distance could not be computed.
    float length = std::isfinite(maxDistance) ? maxDistance : 1e6f;

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        int mask;
        bool triggers;
        Party party;
        Callback(const btVector3& from, const btVector3& to, int mask, bool triggers)
            : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
        bool Accept(const Party& p) const {
            if (!p.collider) return false;
            if (p.collider->trigger && p.collider->childIndex < 0 && !triggers) return false;
            int layer = p.collider->collider->gameObject->layer;
            return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kOwnerBody) return true;  // its children are judged one by one
            return Accept(ResolveParty(o, -1));
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound Bullet reports the child's index in m_triangleIndex, which is also
            // its index in solids. A body using its collider's shape directly gives no shape info,
            // and -1 then resolves to its single solid.
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Party p = ResolveParty(r.m_collisionObject, child);
            // Returning the old fraction leaves the ray as long as it was, so a collider behind a
            // rejected one can still be hit.
            if (!Accept(p) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            party = p;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * length);
    Callback cb(from, to, layerMask, hitTriggers);
    dynamicsWorld->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.party.collider) return false;
    Collider* collider = cb.party.collider->collider;
    Rigidbody* rb = cb.party.body ? cb.party.body->rigidbody : nullptr;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = collider;
    hit.rigidbody = rb;
    // A collider on a child of a rigidbody reports the rigidbody's transform, while hit.collider
    // still names the part that was struck.
    hit.transform = rb ? rb->transform() : collider->transform();
    return true;
}

}  // namespace engine
