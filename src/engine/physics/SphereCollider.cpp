/*
 * Describes a sphere by its radius alone and reads that radius from a template.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/TemplateFields.h"

namespace engine {

void SphereCollider::ReadShapeParams(ColliderShapeParams& out) const {
    out.type = ColliderShapeType::Sphere;
    // Set to fixed values, so nothing already in out remains in these fields.
    out.size = {};
    out.radius = radius;
    out.height = 0;
    out.axis = 1;
}

void SphereCollider::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::Deserialize(fields, ctx);
    TemplateFields(fields, ctx, "SphereCollider").Read("radius", radius);
}

}  // namespace engine
