/*
 * Fills the draw list with the 3D scene, camera by camera. Each chosen camera adds a camera block,
 * and the index it gets back ties the meshes, ribbon segments and particles that follow to that
 * camera. Meshes and particles come from their classes' instance lists, ribbons from provider
 * callbacks. The module registers itself as a draw source when it is created through Ensure and
 * withdraws in its destructor if the same render module is still there.
 */
#include "engine/scene/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleRenderer.h"

namespace engine {

SceneRenderer& SceneRenderer::Ensure() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetModule<SceneRenderer>()) return *s;
    auto* s = e.AddModule<SceneRenderer>();
    s->hooked = &RenderModule::Ensure();
    s->hooked->AddSource(s);
    return *s;
}

SceneRenderer::~SceneRenderer() {
    // The render module may already be gone when the engine tears down modules.
    if (hooked && Engine::Current() && Engine::Current()->GetModule<RenderModule>() == hooked)
        hooked->RemoveSource(this);
}

void SceneRenderer::RibbonMeshes(const SceneRibbon& r, std::vector<MeshItem>& out) {
    for (size_t i = 1; i < r.points.size(); ++i) {
        Vector3 a = r.points[i - 1], b = r.points[i];
        // Height is left out of the direction, so the segment lies flat at the mean height of its
        // two ends. Points that nearly coincide on the ground give no usable heading and are
        // skipped.
        Vector3 d{b.x - a.x, 0, b.z - a.z};
        float length = d.Magnitude();
        if (length < 1e-3f) continue;
        // Fade applies only when there is one value per point. Ends of 0.2 and 0.6 average 0.4, so
        // an alpha of 0.6 drops to 0.36.
        float fade =
            r.fade.size() == r.points.size() ? std::clamp((r.fade[i - 1] + r.fade[i]) * 0.5f, 0.0f, 1.0f) : 0;
        if (fade >= 1) continue;
        MeshItem m;
        m.meshId = "cube";
        m.unlit = true;
        m.color = r.color;
        m.color.a *= 1 - fade;
        // Taking x before z makes yaw 0 point along +z and 90 along +x, which matches the box
        // whose length is on its z axis.
        float yaw = std::atan2(d.x, d.z) * 180.0f / kPi;
        Vector3 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
        // A little overlap so a bending band shows no gaps.
        m.model =
            Matrix4x4::TRS(mid, Quaternion::Euler(0, yaw, 0), {r.width, 0.01f, length + r.width * 0.3f});
        out.push_back(std::move(m));
    }
}

void SceneRenderer::AddParticles(DrawList& list, int camera, const Camera& cam, const ParticleRenderer& p) {
    const bool billboard = p.mesh == "billboard";
    const Quaternion facing = cam.transform()->rotation();
    for (const auto& particle : p.Particles()) {
        float size = p.SizeOf(particle);
        Color color = p.ColorOf(particle);
        // Particles with no size or almost no alpha are left out of the draw list and the count.
        if (size <= 0 || color.a <= 0.004f) continue;
        MeshItem item;
        item.meshId = p.mesh;
        item.texture = p.texture;
        item.unlit = p.unlit;
        item.color = color;
        // Billboards turn with the camera, each by its own angle about the view axis.
        Quaternion r = billboard ? facing * Quaternion::Euler(0, 0, particle.angle)
                                 : Quaternion::Euler(particle.angle, particle.angle * 2.0f, 0);
        item.model = Matrix4x4::TRS(particle.position, r, {size, size, size});
        list.Add(std::move(item), camera);
        ++particlesLastFrame;
    }
}

void SceneRenderer::CollectDraws(DrawList& list) {
    // Reset before the early return below, so a frame without cameras reports zeros. The counts
    // add up over cameras: a mesh seen by two counts twice.
    meshesLastFrame = particlesLastFrame = ribbonSegmentsLastFrame = 0;
    std::vector<Camera*> cams;
    // A camera is skipped when the UI layer is the only one in its mask. Layer 5 is bit 32: mask
    // 32 leaves nothing, while 33 still has layer 0.
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && (c->cullingMask & ~(1 << kUiLayer)) != 0) cams.push_back(c);
    // Stable, so cameras of equal depth keep their order from one frame to the next as long as the
    // source list does.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (cams.empty()) return;
    // Ribbons are gathered once per frame and shared by the cameras; providers append, so last
    // frame's entries must go first.
    ribbons.clear();
    for (auto& provider : ribbonProviders)
        if (provider) provider(ribbons);
    for (Camera* cam : cams) {
        CameraBlock block;
        block.name = cam->gameObject ? cam->gameObject->name : std::string();
        block.cullingMask = cam->cullingMask;
        block.view = cam->worldToCameraMatrix();
        block.projection = cam->projectionMatrix();
        block.viewport = cam->pixelRect();
        block.orthographic = cam->orthographic;
        block.clearColor = cam->clearColor;
        block.background = cam->backgroundColor;
        block.depth = cam->depth;
        int index = list.AddCamera(block);
        auto sees = [cam](const GameObject* g) { return (cam->cullingMask & (1 << g->layer)) != 0; };
        for (MeshRenderer* m : MeshRenderer::All()) {
            if (!m->isActiveAndEnabled() || !sees(m->gameObject)) continue;
            MeshItem item;
            item.meshId = m->mesh;
            item.model = m->ModelMatrix();
            item.color = m->color;
            item.material = m->material;
            list.Add(std::move(item), index);
            ++meshesLastFrame;
        }
        for (const SceneRibbon& r : ribbons) {
            if (!(cam->cullingMask & (1 << r.layer))) continue;
            // RibbonMeshes appends, and the items of the previous ribbon were moved out, so the
            // buffer is emptied before reuse.
            scratch.clear();
            RibbonMeshes(r, scratch);
            ribbonSegmentsLastFrame += static_cast<int>(scratch.size());
            for (MeshItem& m : scratch) list.Add(std::move(m), index);
        }
        for (ParticleRenderer* p : ParticleRenderer::All())
            if (p->isActiveAndEnabled() && sees(p->gameObject)) AddParticles(list, index, *cam, *p);
    }
}

}  // namespace engine
