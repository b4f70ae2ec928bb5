/*
 * Lets game code read, move and push a Bullet body through a component that holds only a handle to
 * it. Attaching registers with the PhysicsWorld, and detaching or destruction unregisters. While
 * state is set it points at the entry with the btRigidBody; without it, getters fall back to zero
 * or the Transform and pushes do nothing. Velocity, pose and force calls run ApplySettings before
 * they touch the body, while MovePosition and MoveRotation only leave a target in the entry.
 * Deserialize fills the component's own fields and touches no Bullet object.
 */
#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TemplateFields.h"

namespace engine {

Rigidbody::~Rigidbody() {
    Leave();
}

void Rigidbody::OnAttached() {
    // Get makes the world on first use and returns nullptr when no engine runs; the component then
    // stays unregistered, which is why the methods below test state.
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Register(this);
}

void Rigidbody::OnDetached() {
    Leave();
}

// Shared by OnDetached and the destructor, so a component destroyed without being detached still
// gives up its entry.
void Rigidbody::Leave() {
    if (world) world->Unregister(this);
}

namespace {
// Forces on a body whose object is switched off are dropped, as they would be
// by a body that is not in the simulation.
bool CanPush(const Rigidbody& rb, const BodyState* s) {
    // Reads the component's own isKinematic, so a switch to kinematic stops pushes at once,
    // without waiting for a step.
    return s && !rb.isKinematic && rb.gameObject && rb.gameObject->activeInHierarchy();
}
}  // namespace

Vector3 Rigidbody::velocity() const {
    return state ? FromBt(state->body->getLinearVelocity()) : Vector3{};
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (!state) return;
    world->ApplySettings(*state);
    btRigidBody& b = *state->body;
    // setLinearVelocity does not apply the linear factor itself, so a frozen axis is zeroed here:
    // with Y frozen, (3, 5, 0) becomes (3, 0, 0).
    b.setLinearVelocity(ToBt(v) * b.getLinearFactor());
    // Bullet does not wake a body when its velocity is set, and a sleeping one would not move. A
    // zero velocity leaves a sleeper asleep.
    if (v != Vector3::Zero()) b.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return state ? FromBt(state->body->getAngularVelocity()) : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!state) return;
    world->ApplySettings(*state);
    btRigidBody& b = *state->body;
    b.setAngularVelocity(ToBt(w) * b.getAngularFactor());
    if (w != Vector3::Zero()) b.activate(true);
}

Vector3 Rigidbody::position() const {
    // In the world the body's pose wins, so a Transform moved directly by code shows up here only
    // once the world has synced.
    if (state && state->inWorld) return FromBt(state->body->getWorldTransform().getOrigin());
    return transform() ? transform()->position() : Vector3{};
}

Quaternion Rigidbody::rotation() const {
    if (state && state->inWorld) return FromBt(state->body->getWorldTransform().getRotation());
    return transform() ? transform()->rotation() : Quaternion{};
}

void Rigidbody::SetPosition(Vector3 p) {
    if (!transform()) return;
    // The Transform moves too, so the world reads the same pose from both.
    transform()->SetPosition(p);
    if (!state) return;
    world->ApplySettings(*state);
    // Sampled after the Transform has moved, so it holds the new position with the current
    // rotation. The same sample goes to the entry, the body and the written pose; if one were left
    // out, the three would disagree about where the object is.
    PoseSample s = SamplePose(gameObject);
    state->pose = s;
    world->Teleport(*state, s.position, s.rotation);
    state->writtenPosition = s.position;
    state->writtenRotation = s.rotation;
}

void Rigidbody::SetRotation(Quaternion q) {
    if (!transform()) return;
    transform()->SetRotation(q);
    if (!state) return;
    world->ApplySettings(*state);
    PoseSample s = SamplePose(gameObject);
    state->pose = s;
    world->Teleport(*state, s.position, s.rotation);
    state->writtenPosition = s.position;
    state->writtenRotation = s.rotation;
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!state) return;
    // Nothing moves yet: the target waits in the entry, and a second call before it is used
    // replaces the first.
    state->hasMovePosition = true;
    state->movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!state) return;
    state->hasMoveRotation = true;
    state->moveRotation = q.Normalized();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A zero force returns before activate, so calling this every frame with no input does not
    // keep the body awake.
    if (!CanPush(*this, state) || force == Vector3::Zero()) return;
    world->ApplySettings(*state);
    btRigidBody& b = *state->body;
    // Bullet stores the inverse mass, with 0 for an immovable body, hence the guard against
    // dividing by zero. The two mass-independent modes multiply by m to cancel Bullet's division:
    // at mass 2, an acceleration of 3 is applied as force 6, and 6 * 0.5 gives 3 again.
    float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
    // Bullet scales by the frozen-axis factors itself.
    switch (mode) {
        case ForceMode::Force:
            // Forces add up until the next step integrates them; the impulses below change the
            // velocity at once.
            b.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(ToBt(force * m));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(ToBt(force * m));
            break;
    }
    b.activate(true);
}

// The Transform's turn, not the body's: code may have turned the object since
// the last step, and the two agree otherwise.
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    if (transform()) AddForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (!CanPush(*this, state) || force == Vector3::Zero()) return;
    world->ApplySettings(*state);
    btRigidBody& b = *state->body;
    float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
    // Offset from the centre of mass in world axes, as Bullet expects. It is the lever arm: a
    // force of (0, 10, 0) applied 2 units along X also gives a torque of (0, 0, 20).
    btVector3 rel = ToBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            // Only the mass is cancelled; the spin that results still depends on the inertia.
            b.applyForce(ToBt(force * m), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(ToBt(force * m), rel);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!CanPush(*this, state) || torque == Vector3::Zero()) return;
    world->ApplySettings(*state);
    btRigidBody& b = *state->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        // These two ignore the inertia: they are changes of spin, not torques.
        case ForceMode::Acceleration:
            // Takes effect at once instead of being accumulated, so one fixed step's worth is
            // added: 10 with a step of 0.02 adds 0.2 rad/s. The angular factor is applied by hand
            // because setAngularVelocity does not.
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor() * Time::fixedDeltaTime());
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    if (transform()) AddTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::Sleep() {
    if (!state || isKinematic || !state->inWorld) return;
    btRigidBody& b = *state->body;
    // Velocities are cleared first, or the body would resume its old motion on waking.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state) state->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return state && state->inWorld && !state->kinematic &&
           state->body->getActivationState() == ISLAND_SLEEPING;
}

bool Rigidbody::IsSimulated() const {
    return state && state->inWorld;
}

namespace {
const std::pair<const char*, RigidbodyConstraints> kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};
// The index is cast to CollisionDetectionMode, so the order here must follow the enum's values.
const char* kDetectionNames[] = {"Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative"};
}  // namespace

void Rigidbody::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    TemplateFields f(fields, ctx, "Rigidbody");
    f.Read("mass", mass);
    f.Read("drag", drag);
    f.Read("angularDrag", angularDrag);
    f.Read("useGravity", useGravity);
    f.Read("isKinematic", isKinematic);
    f.Read("maxAngularVelocity", maxAngularVelocity);
    // Bullet treats a mass of 0 as immovable, so it must not get through as a dynamic body's mass.
    if (mass <= 0) {
        f.Error("mass", "must be above 0; using 1");
        mass = 1;
    }
    // Constraints: the engine's number, or names joined by "|" or ",".
    if (const auto* v = f.Find("constraints")) {
        if (v->is_number_integer()) {
            // The mask drops bits that are not a known freeze flag.
            constraints = static_cast<RigidbodyConstraints>(v->get<int>()) & RigidbodyConstraints::FreezeAll;
        } else if (v->is_string()) {
            RigidbodyConstraints c = RigidbodyConstraints::None;
            std::string text = v->get<std::string>();
            size_t start = 0;
            bool ok = true;
            // The "<=" admits the empty piece after a trailing separator: "FreezePositionY|" has
            // 16 characters, start becomes 16, and the empty name matches nothing, so the whole
            // value is refused.
            while (start <= text.size()) {
                size_t end = text.find_first_of("|,", start);
                std::string name =
                    text.substr(start, end == std::string::npos ? std::string::npos : end - start);
                // Trims spaces at both ends. For a blank piece the first erase removes everything,
                // and in the second npos + 1 wraps to 0, which is valid on an empty string.
                name.erase(0, name.find_first_not_of(' '));
                name.erase(name.find_last_not_of(' ') + 1);
                bool found = false;
                for (const auto& [n, flag] : kConstraintNames)
                    if (name == n) {
                        c |= flag;
                        found = true;
                    }
                if (!found) ok = false;
                if (end == std::string::npos) break;
                start = end + 1;
            }
            // All or nothing: one unknown name leaves constraints as they were, rather than
            // freezing only some of the axes asked for.
            if (ok)
                constraints = c;
            else
                f.Error("constraints", "has an unknown name in \"" + text + "\"");
        } else {
            f.Error("constraints", "expects a number or names such as \"FreezePositionY|FreezeRotation\"");
        }
    }
    if (const auto* v = f.Find("collisionDetectionMode")) {
        bool ok = false;
        // A number outside 0 to 3 falls through to the error below and the mode keeps its value.
        if (v->is_number_integer() && v->get<int>() >= 0 && v->get<int>() < 4) {
            collisionDetectionMode = static_cast<CollisionDetectionMode>(v->get<int>());
            ok = true;
        } else if (v->is_string()) {
            for (int i = 0; i < 4; ++i)
                if (v->get<std::string>() == kDetectionNames[i]) {
                    collisionDetectionMode = static_cast<CollisionDetectionMode>(i);
                    ok = true;
                }
        }
        if (!ok)
            f.Error("collisionDetectionMode",
                    "expects Discrete, Continuous, ContinuousDynamic or ContinuousSpeculative");
    }
}

}  // namespace engine
