/*
 * A box-shaped collider that adds only its edge lengths to what the Collider base holds and does.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();  // edge lengths before scaling

    void ReadShapeParams(ColliderShapeParams& out) const override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
