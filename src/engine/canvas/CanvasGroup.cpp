/*
 * Finds the alpha, interactivity and raycast blocking in force for an object by climbing from it
 * towards the root and folding in each enabled group on the way. The three queries share one walk
 * and start from neutral values, so a null object, or one with no groups, yields 1 or true.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

namespace {
template <class F>
void Walk(const GameObject* object, F&& f) {
    for (const GameObject* g = object; g; g = g->Parent()) {
        bool stop = false;
        for (CanvasGroup* c : g->GetComponents<CanvasGroup>()) {
            if (!c->enabled()) continue;
            f(*c);
            stop = stop || c->ignoreParentGroups;
        }
        // Tested after the inner loop, so other groups on the same object still count. Alphas 0.5
        // here and 0.5 on the parent give 0.25, or 0.5 if this group ignores its parents.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float a = 1;
    Walk(object, [&](const CanvasGroup& c) { a *= Mathf::Clamp01(c.alpha); });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject* object) {
    bool v = true;
    Walk(object, [&](const CanvasGroup& c) { v = v && c.interactable; });
    return v;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* object) {
    bool v = true;
    Walk(object, [&](const CanvasGroup& c) { v = v && c.blocksRaycasts; });
    return v;
}

void CanvasGroup::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    alpha = ctx.Float(f, "alpha", alpha);
    interactable = ctx.Bool(f, "interactable", interactable);
    blocksRaycasts = ctx.Bool(f, "blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = ctx.Bool(f, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
