/*
 * Runs a frame from an emptied list, through the registered sources, to the renderer. The
 * constructor and SetRenderer both fall back to the null renderer, so RenderFrame uses the pointer
 * without a check. Sources are held as raw pointers and not owned, so one must be removed before
 * it is destroyed.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

RenderModule::RenderModule() : renderer(std::make_unique<NullRenderer>()) {}

RenderModule& RenderModule::Ensure() {
    Engine& e = Engine::Get();
    if (auto* m = e.GetModule<RenderModule>()) return *m;
    return *e.AddModule<RenderModule>();
}

void RenderModule::SetRenderer(std::unique_ptr<IRenderer> r) {
    renderer = r ? std::move(r) : std::make_unique<NullRenderer>();
}

NullRenderer* RenderModule::Null() {
    return dynamic_cast<NullRenderer*>(renderer.get());
}

void RenderModule::AddSource(IDrawSource* source) {
    if (!source || std::find(sources.begin(), sources.end(), source) != sources.end()) return;
    sources.push_back(source);
    // Stable, so sources with equal DrawOrder keep the order they were added in: adding A(0),
    // B(5), C(0) gives A, C, B.
    std::stable_sort(sources.begin(), sources.end(),
                     [](IDrawSource* a, IDrawSource* b) { return a->DrawOrder() < b->DrawOrder(); });
}

void RenderModule::RemoveSource(IDrawSource* source) {
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

void RenderModule::RenderFrame() {
    // Cleared even when no list is wanted, so LastList is then empty rather than stale.
    list.Clear();
    list.screenWidth = width;
    list.screenHeight = height;
    const bool wanted = renderer->WantsDrawList();
    if (wanted) {
        // A source may remove itself while collecting (an object destroyed by a
        // draw hook); iterate over a copy.
        std::vector<IDrawSource*> now = sources;
        for (IDrawSource* s : now) s->CollectDraws(list);
    }
    renderer->BeginFrame({width, height, frame++});
    if (wanted) renderer->Submit(list);
    renderer->EndFrame();
}

void RenderModule::OnRender() {
    if (enabled) RenderFrame();
}

}  // namespace engine
