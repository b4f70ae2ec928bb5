#pragma once
// A body the physics world moves (dynamic) or that follows its Transform and
// pushes others (isKinematic). Its shape is made of the colliders on its object
// and its children. Settings are plain fields that code changes in place; they
// take effect before the next step, or at once when a method below is called.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct BodyState;

enum class ForceMode {
    Force,           // newtons, over one step (divided by mass)
    Acceleration,    // over one step, mass ignored
    Impulse,         // newton-seconds, at once (divided by mass)
    VelocityChange,  // at once, mass ignored
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// World axes, as the phone engine numbers them (templates store the number).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
inline RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a | b;
}
inline RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a & b;
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass = 1.0f;          // kg
    float drag = 0.0f;          // per second: each step keeps max(0, 1 - dt * drag) of the velocity
    float angularDrag = 0.05f;  // the same for the spin
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;  // rad/s; keeps a hard torque kick from spinning a car like a top

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);      // frozen axes stay 0
    Vector3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(Vector3 w);

    // The body's pose (equal to the Transform's after each step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports at once; velocity is kept.
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    // Pose for the next step: a kinematic body travels there (and pushes what
    // is in the way); a dynamic one is placed there.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);  // in the body's axes
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // In the world's simulation now (false while its object is inactive).
    bool IsSimulated() const;

    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend class PhysicsWorld;
    void Leave();
    PhysicsWorld* world = nullptr;
    BodyState* state = nullptr;
};

}  // namespace engine
