/*
 * Walks the scene tree for active trails and turns their points into ground ribbons;
 * InstallGameplayDraws registers the walk with the scene renderer as a provider, so the tree is
 * read anew whenever it is called.
 */
#include "platform/desktop/GameplayDraws.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/SceneRenderer.h"
#include "gameplay/TrailRenderer.h"

namespace {

// Refilled on each ListTrails call; the pointers must not be used after it, as trails may be
// destroyed in between.
std::vector<TrailRenderer*> trails;

// Active trails outside the UI (the UI tree is large and never holds one).
void Collect(const engine::GameObject& g) {
    if (!g.activeSelf() || g.layer == engine::SceneRenderer::kUiLayer) return;
    if (auto* t = g.GetComponent<TrailRenderer>()) trails.push_back(t);
    for (auto& child : g.Children()) Collect(*child);
}

void ListTrails(std::vector<engine::SceneRibbon>& out) {
    engine::Engine& e = engine::Engine::Get();
    const double now = e.clock.time;
    trails.clear();
    for (auto& root : e.Roots()) Collect(*root);
    for (TrailRenderer* trail : trails) {
        const auto& points = trail->Points();
        if (points.size() < 2) continue;
        engine::SceneRibbon r;
        r.layer = trail->gameObject->layer;
        r.width = 0.28f;
        r.color = {0.12f, 0.12f, 0.14f, 0.75f};
        for (const auto& p : points) {
            // Skid marks lie on the ground however the body rolls above it.
            r.points.push_back({p.position.x, std::clamp(p.position.y - 0.03f, 0.012f, 0.05f), p.position.z});
            // Fade is age over lifetime: a point born 0.5 s ago on a 2 s trail gets 0.25.
            r.fade.push_back(trail->time > 0 ? static_cast<float>((now - p.born) / trail->time) : 0.0f);
        }
        out.push_back(std::move(r));
    }
}

}  // namespace

void InstallGameplayDraws() {
    engine::SceneRenderer::Ensure().ribbonProviders.push_back(ListTrails);
}
