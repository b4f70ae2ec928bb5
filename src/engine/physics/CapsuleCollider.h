#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// The radius scales with the larger of the two axes across `direction`, the
// height with the scale along it; a height below twice the radius is a sphere.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // 0 = X, 1 = Y, 2 = Z

    void ReadShapeParams(ColliderShapeParams& out) const override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
