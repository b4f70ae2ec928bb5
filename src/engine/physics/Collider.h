#pragma once
// Base of the collider components. A collider joins the nearest active
// Rigidbody on its object or above it; without one it is static (it may still
// be moved by code, and follows its Transform). Fields are plain data that any
// code may change in place: the physics world picks the change up before its
// next step. Scale comes from the object's lossyScale.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

enum class ColliderShapeType { Box, Sphere, Capsule };

// The unscaled dimensions of a collider's shape, as the world builds it.
struct ColliderShapeParams {
    ColliderShapeType type = ColliderShapeType::Box;
    Vector3 size;      // box: full edge lengths
    float radius = 0;  // sphere, capsule
    float height = 0;  // capsule: end to end, caps included
    int axis = 1;      // capsule: 0 = X, 1 = Y, 2 = Z
    bool operator==(const ColliderShapeParams&) const = default;
};

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    bool isTrigger = false;  // overlaps are reported (OnTrigger*) but nothing pushes
    bool enabled = true;     // a disabled collider leaves the world
    Vector3 center;          // shape centre in the object's local space

    // The Rigidbody this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (an approximation for rotated shapes).
    Bounds bounds() const;

    ColliderShapeParams ShapeParams() const {
        ColliderShapeParams p;
        ReadShapeParams(p);
        return p;
    }
    // Writes every field of `out`. The world reads it every step straight into
    // its own copy: a struct returned through the stack and copied on would be
    // read back in wider pieces than it was written in, which stalls.
    virtual void ReadShapeParams(ColliderShapeParams& out) const = 0;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend class PhysicsWorld;
    void Leave();
    PhysicsWorld* world = nullptr;
    ColliderState* state = nullptr;
};

}  // namespace engine
