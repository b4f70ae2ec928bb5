#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Values
// multiply (alpha) or AND (the flags) down the tree until a group that
// ignores its parents.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over the object and its ancestors.
    static float AlphaOf(const GameObject* object);
    static bool InteractableOf(const GameObject* object);
    static bool BlocksRaycastsOf(const GameObject* object);

    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
