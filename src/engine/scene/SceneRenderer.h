#pragma once
// Puts every visible MeshRenderer into the frame's draw list once per 3D
// camera (cameras that do not see the UI layer), cameras in depth order.

#include "engine/core/EngineModule.h"
#include "engine/render/RenderModule.h"

namespace engine {

class SceneRenderer : public EngineModule, public IDrawSource {
public:
    static constexpr int kUiLayer = 5;
    // The renderer of the current engine, added (and hooked to the render module) when missing.
    static SceneRenderer& Ensure();
    ~SceneRenderer() override;

    void CollectDraws(DrawList& list) override;
    int DrawOrder() const override { return -100; }  // under the UI

    int meshesLastFrame = 0;

private:
    RenderModule* hooked = nullptr;
};

}  // namespace engine
