#include "engine/physics/BoxCollider.h"

#include "engine/physics/TemplateFields.h"

namespace engine {

ColliderShapeParams BoxCollider::ShapeParams() const {
    ColliderShapeParams p;
    p.type = ColliderShapeType::Box;
    p.size = size;
    return p;
}

void BoxCollider::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::Deserialize(fields, ctx);
    TemplateFields(fields, ctx, "BoxCollider").Read("size", size);
}

}  // namespace engine
