#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::One();  // edge lengths before scaling

    ColliderShapeParams ShapeParams() const override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
