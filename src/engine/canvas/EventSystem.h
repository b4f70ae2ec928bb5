#pragma once
// Turns the finger into UI events, once a frame after input is latched:
// press, release and click go to the top-most raycast target under the finger
// (canvas order, then sibling order; CanvasGroups that do not block raycasts
// are transparent) and bubble up to the first object with a handler. A click
// needs the release on the object that took the press and no drag in between.

#include <type_traits>
#include <vector>

#include "engine/canvas/CanvasModule.h"
#include "engine/canvas/PointerEvents.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"

namespace engine {

class EventSystem : public EngineModule {
public:
    static EventSystem* current();

    // The finger (or mouse) is over a UI raycast target now.
    static bool IsPointerOverGameObject();
    bool IsPointerOver(Vector2 screenPoint);
    std::vector<UIRaycastHit> RaycastAll(Vector2 screenPoint);

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    float pixelDragThreshold = 10;  // pixels before a press becomes a drag
    bool sendEvents = true;

    void OnFrameBegin() override;
    int Order() const override { return -50; }  // after the canvases are placed

    // Finds the first component of type T on the object or above that is live.
    template <class T>
    static T* FindHandler(GameObject* from, GameObject** owner = nullptr);

private:
    void Press(Vector2 p);
    void Move(Vector2 p);
    void Release(Vector2 p);
    void Scroll(Vector2 p, Vector2 wheel);

    bool pressed = false;
    PointerEventData data;
    Ref<GameObject> pressObject, dragObject, rawPress;
    Ref<GameObject> selected;
    Vector2 lastPosition;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* EventSystem::FindHandler(GameObject* from, GameObject** owner) {
    for (GameObject* g = from; g; g = g->Parent()) {
        if (!g->activeInHierarchy()) continue;
        for (auto& c : g->Components()) {
            T* t = c->template As<T>();
            if (!t || c->IsDestroying()) continue;
            if (auto* b = c->template As<Behaviour>(); b && !b->isActiveAndEnabled()) continue;
            if constexpr (std::is_same_v<T, IPointerClickHandler>)
                if (!t->WantsPointerClick()) continue;
            if (owner) *owner = g;
            return t;
        }
    }
    return nullptr;
}

}  // namespace engine
