/*
 * Turns mouse state into pointer events for UI objects. Each frame runs press, move, release and
 * scroll in that order, with hits taken from the canvas module. A press records which object took
 * it and which one would be dragged, and the later steps address those objects wherever the
 * pointer goes. The event data persists from press to release, so handlers see one continuous
 * gesture.
 */
#include "engine/canvas/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace engine {

namespace {
// Every live handler of type T on exactly this object (press, release and
// click after the press go to the object that took the press, not its parents).
template <class T, class F>
void OnObject(GameObject* g, F&& f) {
    if (!g || !g->activeInHierarchy()) return;
    // Handlers are collected before any is called, because a callback may add or remove components
    // and disturb the list being iterated.
    std::vector<T*> targets;
    for (auto& c : g->Components()) {
        T* t = c->template As<T>();
        if (!t || c->IsDestroying()) continue;
        if (auto* b = c->template As<Behaviour>(); b && !b->isActiveAndEnabled()) continue;
        // Only click handlers can decline beforehand; the check is compiled out for the other
        // handler types.
        if constexpr (std::is_same_v<T, IPointerClickHandler>)
            if (!t->WantsPointerClick()) continue;
        targets.push_back(t);
    }
    for (T* t : targets) f(*t);
}
}  // namespace

EventSystem* EventSystem::current() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<EventSystem>() : nullptr;
}

std::vector<UIRaycastHit> EventSystem::RaycastAll(Vector2 p) {
    CanvasModule* m = CanvasModule::Find();
    // Without a canvas module nothing can be hit, so the result is empty.
    return m ? m->RaycastAll(p) : std::vector<UIRaycastHit>{};
}

bool EventSystem::IsPointerOver(Vector2 p) {
    return !RaycastAll(p).empty();
}

bool EventSystem::IsPointerOverGameObject() {
    EventSystem* es = current();
    if (!es) return false;
    Vector3 m = Input::mousePosition();
    return es->IsPointerOver({m.x, m.y});
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected.Get();
    if (old == object) return;
    // The selection changes before OnDeselect is sent, so a handler that asks for the current
    // selection sees the new one. Selecting the same object again sends nothing.
    selected = object;
    OnObject<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::OnFrameBegin() {
    if (!sendEvents) return;
    Vector3 m = Input::mousePosition();
    Vector2 p{m.x, m.y};
    // A button that goes down and up within one frame still gives a full press and release, since
    // both are handled in the same pass.
    if (Input::GetMouseButtonDown()) Press(p);
    // On the frame of the press this sees a zero delta, because Press has just stored the same
    // position.
    if (pressed) Move(p);
    if (pressed && Input::GetMouseButtonUp()) Release(p);
    if (Vector2 wheel = Input::mouseScrollDelta(); wheel.x != 0 || wheel.y != 0) Scroll(p, wheel);
}

void EventSystem::Scroll(Vector2 p, Vector2 wheel) {
    std::vector<UIRaycastHit> hits = RaycastAll(p);
    if (hits.empty()) return;
    GameObject* owner = nullptr;
    // Only the top-most hit is considered; if no scroll handler is found for it, the wheel is not
    // offered to graphics underneath.
    if (!FindHandler<IScrollHandler>(hits.front().gameObject, &owner)) return;
    // Scrolling uses its own event data, so turning the wheel in the middle of a drag leaves the
    // press state alone.
    PointerEventData wheelData;
    wheelData.position = p;
    wheelData.scrollDelta = wheel;
    wheelData.pointerEnter = hits.front().gameObject;
    wheelData.pressEventCamera = hits.front().camera;
    OnObject<IScrollHandler>(owner, [&](IScrollHandler& h) { h.OnScroll(wheelData); });
}

void EventSystem::Press(Vector2 p) {
    // Starts from blank data so that nothing from the previous gesture, such as its drag flag or
    // click count, carries over.
    data = PointerEventData{};
    data.position = data.pressPosition = p;
    data.eligibleForClick = true;
    lastPosition = p;
    std::vector<UIRaycastHit> hits = RaycastAll(p);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    data.pointerEnter = data.rawPointerPress = hit;
    data.pressEventCamera = hits.empty() ? nullptr : hits.front().camera;

    GameObject* downOwner = nullptr;
    GameObject* clickOwner = nullptr;
    IPointerDownHandler* down = FindHandler<IPointerDownHandler>(hit, &downOwner);
    FindHandler<IPointerClickHandler>(hit, &clickOwner);
    // A press handler takes precedence; the click handler's object takes the press only when no
    // press handler is found.
    GameObject* taker = down ? downOwner : clickOwner;
    // A press elsewhere takes the focus away from a selected field.
    if (taker != selected.Get()) SetSelectedGameObject(nullptr);
    data.pointerPress = taker;
    if (down)
        OnObject<IPointerDownHandler>(downOwner, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });

    GameObject* dragOwner = nullptr;
    // The drag owner is looked up separately, so a button inside a scroll view can take the press
    // while the view is ready to take the drag.
    FindHandler<IDragHandler>(hit, &dragOwner);
    data.pointerDrag = dragOwner;
    pressObject = taker;
    dragObject = dragOwner;
    rawPress = hit;
    pressed = true;
}

void EventSystem::Move(Vector2 p) {
    // The delta covers the movement since the last call, not since the press.
    data.delta = p - lastPosition;
    data.position = p;
    lastPosition = p;
    GameObject* drag = dragObject.Get();
    if (!drag) return;
    // Measured from the press position, so slow movement adds up. With a threshold of 10, a press
    // at (100, 100) becomes a drag at (106, 108), which is exactly 10 away.
    if (!data.dragging && Vector2::Distance(p, data.pressPosition) >= pixelDragThreshold) {
        data.dragging = true;
        OnObject<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Dragging a scroll view through a button does not press the button.
        if (pressObject.Get() != drag) {
            OnObject<IPointerUpHandler>(pressObject.Get(),
                                        [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            pressObject.Reset();
            data.pointerPress = nullptr;
        }
        // Cleared even when the pressed object is also the dragged one. That object keeps its
        // press and gets OnPointerUp on release, but no click.
        data.eligibleForClick = false;
    }
    // The frame that starts the drag also sends its movement, so OnBeginDrag is followed by OnDrag
    // straight away.
    if (data.dragging && (data.delta.x != 0 || data.delta.y != 0))
        OnObject<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Vector2 p) {
    data.position = p;
    GameObject* press = pressObject.Get();
    OnObject<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Hit-tested again after OnPointerUp, so the click decision uses the scene as that handler
    // left it.
    std::vector<UIRaycastHit> hits = RaycastAll(p);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    data.pointerEnter = hit;
    GameObject* clickOwner = nullptr;
    FindHandler<IPointerClickHandler>(hit, &clickOwner);
    // A click needs the release to resolve to the object that took the press; sliding off a button
    // before letting go cancels it.
    if (press && press == clickOwner && data.eligibleForClick) {
        data.clickCount = 1;
        OnObject<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        OnObject<IEndDragHandler>(dragObject.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // State is cleared after the callbacks, so OnEndDrag still sees dragging set.
    pressed = false;
    pressObject.Reset();
    dragObject.Reset();
    rawPress.Reset();
    data.dragging = false;
}

}  // namespace engine
