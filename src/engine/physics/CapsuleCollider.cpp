/*
 * Describes a capsule to the shared collider code and loads its fields from a template, keeping
 * the axis within 0 to 2 both times.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/TemplateFields.h"

namespace engine {

void CapsuleCollider::ReadShapeParams(ColliderShapeParams& out) const {
    out.type = ColliderShapeType::Capsule;
    out.size = {};
    out.radius = radius;
    out.height = height;
    // Code can change direction after loading, so it is checked again here: 5 reads as 1, and
    // Collider::bounds can index a vector with it.
    out.axis = direction >= 0 && direction <= 2 ? direction : 1;
}

void CapsuleCollider::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::Deserialize(fields, ctx);
    TemplateFields f(fields, ctx, "CapsuleCollider");
    f.Read("radius", radius);
    f.Read("height", height);
    f.Read("direction", direction);
    if (direction < 0 || direction > 2) {
        f.Error("direction", "must be 0 (X), 1 (Y) or 2 (Z); using 1");
        direction = 1;
    }
}

}  // namespace engine
