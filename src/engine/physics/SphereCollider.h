#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest axis of the object's scale, so it stays a sphere.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void ReadShapeParams(ColliderShapeParams& out) const override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
