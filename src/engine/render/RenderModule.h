#pragma once
// Drives the renderer once a frame: every draw source (the canvas, the 3D
// scene) adds its items to one draw list, in source order, and the list goes to
// the renderer. The platform swaps in its renderer; the default is the null one.

#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/IRenderer.h"
#include "engine/render/NullRenderer.h"

namespace engine {

class IDrawSource {
public:
    virtual ~IDrawSource() = default;
    virtual void CollectDraws(DrawList& list) = 0;
    // Lower collects first (is drawn first).
    virtual int DrawOrder() const { return 0; }
};

class RenderModule : public EngineModule {
public:
    RenderModule();
    // The module of the current engine, added when missing.
    static RenderModule& Ensure();

    void SetRenderer(std::unique_ptr<IRenderer> renderer);
    IRenderer& Renderer() { return *renderer; }
    // nullptr when another renderer is in use.
    NullRenderer* Null();

    void AddSource(IDrawSource* source);
    void RemoveSource(IDrawSource* source);

    // Builds and submits a frame now (OnRender does this every frame). The list
    // is built only when the renderer wants one (the null renderer asks for
    // none unless told to keep them).
    void RenderFrame();
    const DrawList& LastList() const { return list; }

    int width = 852, height = 1386;  // frame size in pixels; the canvas keeps it in step with Screen
    bool enabled = true;

    void OnRender() override;
    int Order() const override { return 1000; }

private:
    std::unique_ptr<IRenderer> renderer;
    std::vector<IDrawSource*> sources;
    DrawList list;
    long frame = 0;
};

}  // namespace engine
