#pragma once
// A 3D object's look: a named primitive mesh ("cube", "plane", "cylinder",
// "sphere", "capsule", "wedge") scaled by its Transform, with a flat colour.
// The renderer owns the geometry of each name; the engine only says what and
// where.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    std::string mesh = "cube";
    Color color = Color::White();
    std::string material;
    Vector3 offset;                 // local offset of the mesh from the object's origin
    Vector3 size = Vector3::One();  // local size of the mesh before the object's scale

    Matrix4x4 ModelMatrix() const;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

    static const std::vector<MeshRenderer*>& All();
};

// Registers the scene component types with the template loader.
void RegisterSceneComponents();

}  // namespace engine
