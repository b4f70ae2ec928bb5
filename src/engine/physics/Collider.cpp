/*
 * Ties a collider's life to the physics world and answers questions about its body and extent.
 * Attaching registers it; detaching and destruction both go through Leave. The queries prefer what
 * the world has already built and otherwise work from the object and its Transform.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TemplateFields.h"

namespace engine {

Collider::~Collider() {
    Leave();
}

void Collider::OnAttached() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Register(this);
}

void Collider::OnDetached() {
    Leave();
}

void Collider::Leave() {
    if (world) world->Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Before the world has bound it (added this frame), answer as it will.
    if (state && (state->body || state->active)) return state->body ? state->body->rigidbody : nullptr;
    return gameObject ? gameObject->GetComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
    if (!gameObject) return {};
    if (state && state->shape) {
        PoseSample pose = SamplePose(gameObject);
        Vector3 p = pose.position + pose.rotation * Vector3::Scale(pose.scale, center);
        // The built shape answers only while scale and dimensions still match those it was built
        // from. The centre needs no such check, as p is computed afresh from it.
        if (pose.scale == state->builtScale && ShapeParams() == state->builtParams) {
            btVector3 lo, hi;
            state->shape->getAabb(ToBt(p, pose.rotation), lo, hi);
            return {FromBt((lo + hi) * 0.5f), FromBt(hi - lo)};
        }
    }
    // Not built yet (or changed since): the unrotated box of the shape.
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    ColliderShapeParams p = ShapeParams();
    Vector3 size = p.type == ColliderShapeType::Box ? Vector3::Scale(p.size, s)
                                                    : Vector3::Scale(Vector3::One() * (p.radius * 2), s);
    // A mirrored object has negative scale, which would otherwise put min above max.
    size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    if (p.type == ColliderShapeType::Capsule)
        size[p.axis] = std::max(size[p.axis], std::fabs(p.height * s[p.axis]));
    return {t->TransformPoint(center), size};
}

void Collider::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    TemplateFields f(fields, ctx, "Collider");
    f.Read("isTrigger", isTrigger);
    f.Read("enabled", enabled);
    f.Read("center", center);
}

}  // namespace engine
