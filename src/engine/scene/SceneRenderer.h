#pragma once
// Puts the 3D scene into the frame's draw list once per 3D camera (cameras
// that do not see the UI layer), cameras in depth order: every visible
// MeshRenderer, then the ribbons (skid trails) and the particles, which are
// see-through and so drawn after the solid meshes.
//
// Ribbons come from providers: game code that keeps trails of its own type
// adds a function that lists them each frame, so the engine never needs to
// know that type.
//
//   SceneRenderer::Ensure().ribbonProviders.push_back([](std::vector<SceneRibbon>& out) { ... });

#include <functional>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/render/RenderModule.h"

namespace engine {

class Camera;
class ParticleRenderer;

// A flat band through `points` (oldest first) lying on the ground plane; each
// point's `fade` (0 new .. 1 gone) thins its segment's colour out.
struct SceneRibbon {
    std::vector<Vector3> points;
    std::vector<float> fade;  // empty: no fading
    float width = 0.25f;
    Color color{0.1f, 0.1f, 0.1f, 0.6f};
    int layer = 0;
};

class SceneRenderer : public EngineModule, public IDrawSource {
public:
    static constexpr int kUiLayer = 5;
    // The renderer of the current engine, added (and hooked to the render module) when missing.
    static SceneRenderer& Ensure();
    ~SceneRenderer() override;

    void CollectDraws(DrawList& list) override;
    int DrawOrder() const override { return -100; }  // under the UI

    std::vector<std::function<void(std::vector<SceneRibbon>&)>> ribbonProviders;

    int meshesLastFrame = 0;
    int particlesLastFrame = 0;
    int ribbonSegmentsLastFrame = 0;

    // The segments of a ribbon as flat boxes (unit "cube" meshes), appended to `out`.
    static void RibbonMeshes(const SceneRibbon& ribbon, std::vector<MeshItem>& out);

private:
    void AddParticles(DrawList& list, int camera, const Camera& cam, const ParticleRenderer& p);
    RenderModule* hooked = nullptr;
    std::vector<SceneRibbon> ribbons;
    std::vector<MeshItem> scratch;
};

}  // namespace engine
