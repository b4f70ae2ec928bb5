/*
 * Scrolls a content rectangle inside a view by changing its anchored position, whether from a
 * drag, the wheel, leftover speed or a normalized position. Bounds measures both rectangles in the
 * view's local space, and Clamp uses that to pull the content back to the view's edges. A drag
 * must start in OnBeginDrag, which sets the point OnDrag measures from; OnDrag builds up the
 * velocity that LateUpdate decays and applies after release. LateUpdate clamps even when nothing
 * moves, so content that changed size is put right as well.
 */
#include "engine/canvas/ScrollRect.h"

#include <cmath>

#include "engine/canvas/RectTransformUtility.h"
#include "engine/core/Engine.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    return viewport ? viewport.Get() : (gameObject ? gameObject->transformAs<RectTransform>() : nullptr);
}

// Both rectangles are used unchecked, so callers test content and View() first.
void ScrollRect::Bounds(Rect& view, Rect& c) {
    RectTransform* v = View();
    RectTransform* ct = content.Get();
    view = v->rect();
    Vector3 corners[4];
    ct->GetWorldCorners(corners);
    // Two opposite corners are enough; taking minimum and absolute difference keeps the size
    // positive when the content is mirrored.
    Vector3 a = v->InverseTransformPoint(corners[0]), b = v->InverseTransformPoint(corners[2]);
    c = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void ScrollRect::Clamp() {
    if (!content || !View()) return;
    Rect view, c;
    Bounds(view, c);
    Vector2 shift;
    // Returns the signed move that closes a gap. For a view from 0 to 100, content from 10 to 310
    // moves by -10, and content from -250 to 50 moves by 50.
    auto axis = [](float vMin, float vSize, float cMin, float cSize, bool topAnchored) {
        // Content smaller than the view rests at its start edge.
        if (cSize <= vSize) return topAnchored ? (vMin + vSize) - (cMin + cSize) : vMin - cMin;
        if (cMin > vMin) return vMin - cMin;
        if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
        return 0.0f;
    };
    if (horizontal) shift.x = axis(view.x, view.width, c.x, c.width, false);
    if (vertical) shift.y = axis(view.y, view.height, c.y, c.height, true);
    if (shift.x != 0 || shift.y != 0) {
        content->SetAnchoredPosition(content->anchoredPosition() + shift);
        // Only the axis that was corrected loses its speed, so a glide along the other goes on.
        if (shift.x != 0) velocity.x = 0;
        if (shift.y != 0) velocity.y = 0;
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!v || !content) return;
    // If the pointer misses the view's plane, dragging stays false and OnDrag ignores the gesture.
    dragging = RectTransformUtility::ScreenPointToLocalPointInRectangle(v, data.position,
                                                                        data.pressEventCamera, lastLocal);
    velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!dragging || !v || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(v, data.position, data.pressEventCamera,
                                                                  local))
        return;
    // Measured in the view's space, which does not shift as the content moves.
    Vector2 d = local - lastLocal;
    lastLocal = local;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    content->SetAnchoredPosition(content->anchoredPosition() + d);
    float dt = Engine::Get().clock.unscaledDeltaTime;
    // Blends towards the newest speed to even out jitter: a 0.02 s frame counts for 0.2, and one
    // of 0.1 s or more replaces the old value. A zero frame time is skipped, as it would divide by
    // zero.
    if (dt > 0) velocity = Vector2::Lerp(velocity, d / dt, std::min(1.0f, dt * 10));
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    (void)data;
    dragging = false;
    // With inertia the speed is kept for LateUpdate to use.
    if (!inertia) velocity = {};
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content || dragging) return;
    Vector2 d = data.scrollDelta;
    // A wheel turned towards the user brings the lower rows up, as in every list;
    // a list that only scrolls sideways takes the wheel's turn as a sideways one.
    if (vertical && !horizontal)
        d = Vector2(0, -d.y);
    else if (horizontal && !vertical)
        d = Vector2(-(d.x != 0 ? d.x : -d.y), 0);
    else
        d = Vector2(-d.x, -d.y);
    // A wheel step ends a running glide, which would otherwise add to it.
    velocity = {};
    content->SetAnchoredPosition(content->anchoredPosition() + d * scrollSensitivity);
    Clamp();
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Engine::Get().clock.unscaledDeltaTime;
    if (!dragging && inertia && (velocity.x != 0 || velocity.y != 0) && dt > 0) {
        // Raising the rate to the frame time makes the decay independent of frame rate: a rate of
        // 0.25 halves the speed in half a second, however many frames that takes.
        velocity = velocity * std::pow(decelerationRate, dt);
        // The decay alone only approaches zero, so a speed below 1 is cut off.
        if (velocity.Magnitude() < 1) velocity = {};
        content->SetAnchoredPosition(content->anchoredPosition() + velocity * dt);
    }
    Clamp();
}

float ScrollRect::verticalNormalizedPosition() {
    if (!content || !View()) return 0;
    Rect view, c;
    Bounds(view, c);
    // Content that fits rests at the top, which is 1 on this scale.
    if (c.height <= view.height) return 1;
    // With a view 100 high at 0 and content 300 high starting at -50, this is 50 / 200 = 0.25.
    return Mathf::Clamp01((view.y - c.y) / (c.height - view.height));
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content || !View()) return;
    Rect view, c;
    Bounds(view, c);
    if (c.height <= view.height) return;
    // The reverse of the getter: 0.25 in that example puts the content's lower edge at -50.
    float targetMin = view.y - Mathf::Clamp01(value) * (c.height - view.height);
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2{0, targetMin - c.y});
    velocity = {};
}

float ScrollRect::horizontalNormalizedPosition() {
    if (!content || !View()) return 0;
    Rect view, c;
    Bounds(view, c);
    // Content that fits rests at the left, which is 0 here.
    if (c.width <= view.width) return 0;
    return Mathf::Clamp01((view.x - c.x) / (c.width - view.width));
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (!content || !View()) return;
    Rect view, c;
    Bounds(view, c);
    if (c.width <= view.width) return;
    // 0 lines up the left edges and 1 the right ones.
    float targetMin = view.x - Mathf::Clamp01(value) * (c.width - view.width);
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2{targetMin - c.x, 0});
    velocity = {};
}

void ScrollRect::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    // A reference that does not resolve leaves the present target in place.
    if (f.contains("content"))
        if (GameObject* g = ctx.ResolveObject(f, "content")) content = g->transformAs<RectTransform>();
    if (f.contains("viewport"))
        if (GameObject* g = ctx.ResolveObject(f, "viewport")) viewport = g->transformAs<RectTransform>();
    horizontal = ctx.Bool(f, "horizontal", horizontal);
    vertical = ctx.Bool(f, "vertical", vertical);
    inertia = ctx.Bool(f, "inertia", inertia);
    decelerationRate = ctx.Float(f, "decelerationRate", decelerationRate);
    scrollSensitivity = ctx.Float(f, "scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
