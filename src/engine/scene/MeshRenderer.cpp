/*
 * Holds the look of a mesh object and keeps itself in a shared instance list from construction to
 * destruction. Constructing one also makes sure a SceneRenderer exists to walk that list.
 */
#include "engine/scene/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/InstanceList.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateContext.h"
#include "engine/scene/ParticleRenderer.h"
#include "engine/scene/SceneRenderer.h"

namespace engine {

namespace {
using MeshRenderers = InstanceList<MeshRenderer>;
}  // namespace

MeshRenderer::MeshRenderer() {
    MeshRenderers::Add(this);
    SceneRenderer::Ensure();
}

MeshRenderer::~MeshRenderer() {
    MeshRenderers::Remove(this);
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return MeshRenderers::All();
}

Matrix4x4 MeshRenderer::ModelMatrix() const {
    // A mesh point is scaled by size, moved by offset, then put through the object's transform.
    // With size 2, offset 1 and object scale 3, y 0.5 becomes 2, then 6 above the origin.
    return transform()->localToWorldMatrix() * Matrix4x4::TRS(offset, Quaternion::Identity(), size);
}

void MeshRenderer::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    mesh = ctx.String(f, "mesh", mesh);
    color = ctx.ColorValue(f, "color", color);
    material = ctx.String(f, "material", material);
    offset = ctx.Vec3(f, "offset", offset);
    size = ctx.Vec3(f, "size", size);
}

void RegisterSceneComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<ParticleRenderer>("ParticleRenderer");
}

}  // namespace engine
