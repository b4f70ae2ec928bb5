#include "engine/physics/SphereCollider.h"

#include "engine/physics/TemplateFields.h"

namespace engine {

ColliderShapeParams SphereCollider::ShapeParams() const {
    ColliderShapeParams p;
    p.type = ColliderShapeType::Sphere;
    p.radius = radius;
    return p;
}

void SphereCollider::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::Deserialize(fields, ctx);
    TemplateFields(fields, ctx, "SphereCollider").Read("radius", radius);
}

}  // namespace engine
