#pragma once
// A scroll view: dragging moves `content` inside `viewport` (clamped to its
// edges), with a simple inertia after release. Switching the component off
// stops scrolling (the drag handlers of a disabled behaviour are not called).
// The mouse wheel scrolls it too, scrollSensitivity units a notch.

#include "engine/canvas/PointerEvents.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Behaviour.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Vector2 velocity;                 // local units per second
    float scrollSensitivity = 80;     // local units a wheel notch

    // 0 = bottom, 1 = top (the content's top edge at the viewport's top).
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override { StopMovement(); }
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    RectTransform* View() const;
    // Content's and viewport's rectangles in the viewport's local space.
    void Bounds(Rect& view, Rect& contentRect);
    void Clamp();
    bool dragging = false;
    Vector2 lastLocal;
};

}  // namespace engine
