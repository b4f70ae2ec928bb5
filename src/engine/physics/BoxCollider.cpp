/*
 * Supplies the box's dimensions to the shared collider code and loads them from template fields.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/TemplateFields.h"

namespace engine {

void BoxCollider::ReadShapeParams(ColliderShapeParams& out) const {
    out.type = ColliderShapeType::Box;
    out.size = size;
    // Unused by a box, but the caller's struct may hold old values.
    out.radius = 0;
    out.height = 0;
    out.axis = 1;
}

void BoxCollider::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    Collider::Deserialize(fields, ctx);
    TemplateFields(fields, ctx, "BoxCollider").Read("size", size);
}

}  // namespace engine
