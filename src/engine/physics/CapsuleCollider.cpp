#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/TemplateFields.h"

namespace engine {

ColliderShapeParams CapsuleCollider::ShapeParams() const {
    ColliderShapeParams p;
    p.type = ColliderShapeType::Capsule;
    p.radius = radius;
    p.height = height;
    p.axis = direction >= 0 && direction <= 2 ? direction : 1;
    return p;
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
