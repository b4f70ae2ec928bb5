/*
 * Computes a rectangle from anchors, pivot, size and the parent's rectangle, lazily on read.
 * Readers such as rect() go through Validate, which climbs to the topmost RectTransform of the
 * parent chain and refreshes downwards from there; Refresh recomputes only when an input or the
 * parent's stamp differs from what it last saw. The setters just write the layout fields, and the
 * next read picks the change up.
 */
#include "engine/canvas/RectTransform.h"

#include <atomic>
#include <cstring>

#include "engine/resources/TemplateContext.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

namespace {
// One counter serves every rectangle, so a new parent at a former parent's address still shows a
// different stamp. It starts at 1 because 0 marks a rectangle never computed.
std::atomic<uint64_t> gNextRectStamp{1};

template <class T>
bool Same(const T& a, const T& b) {
    // Bitwise, as the results are: -0 and 0 lay out differently downstream.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const RectTransform* RectTransform::RectParent() const {
    const Transform* p = parent();
    return p ? p->As<RectTransform>() : nullptr;
}

void RectTransform::Validate() const {
    const RectTransform* p = RectParent();
    if (p) p->Validate();
    Refresh(p);
}

void RectTransform::Refresh(const RectTransform* p) const {
    const uint64_t ps = p ? p->rectStamp : 0;
    if (rectStamp != 0 && p == seenParent && ps == seenParentStamp && Same(anchorMin, seenAnchorMin) &&
        Same(anchorMax, seenAnchorMax) && Same(pivot, seenPivot) && Same(sizeDelta, seenSizeDelta))
        return;
    seenParent = p;
    seenParentStamp = ps;
    seenAnchorMin = anchorMin;
    seenAnchorMax = anchorMax;
    seenPivot = pivot;
    seenSizeDelta = sizeDelta;
    // Relaxed order is enough, as only the number's uniqueness matters.
    rectStamp = gNextRectStamp.fetch_add(1, std::memory_order_relaxed);
    // The parent's size, or none for the screen-sized root of a canvas.
    const Rect pr = p ? p->cachedRect : Rect{};
    const Vector2 ps2 = p ? Vector2{pr.width, pr.height} : Vector2{};
    // A parent 400 wide with anchors 0.25 to 0.75 and a sizeDelta of 20 gives 400 * 0.5 + 20 =
    // 220; a pivot of 0.5 then puts the left edge at -110.
    const Vector2 size = Mul(ps2, anchorMax - anchorMin) + sizeDelta;
    cachedRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (p) {
        Vector2 pmin{pr.x, pr.y}, psize{pr.width, pr.height};
        Vector2 aMin = pmin + Mul(psize, anchorMin);
        Vector2 aMax = pmin + Mul(psize, anchorMax);
        // The pivot fraction is taken between the two anchors. With the parent spanning -200 to
        // 200 and anchors 0.25 to 0.75, these lie at -100 and 100, so pivot 0.5 gives 0 and pivot
        // 0 gives -100.
        Vector2 ref = aMin + Mul(aMax - aMin, pivot);
        cachedOffset = {ref.x, ref.y, 0};
    } else {
        cachedOffset = {};
    }
}

Vector2 RectTransform::ParentSize() const {
    if (const RectTransform* p = RectParent()) {
        p->Validate();
        return {p->cachedRect.width, p->cachedRect.height};
    }
    return {};
}

Rect RectTransform::rect() const {
    Validate();
    return cachedRect;
}

Vector3 RectTransform::LocalOffset() const {
    Validate();
    return cachedOffset;
}

Vector3 RectTransform::LocalOffsetOverCurrentParent() const {
    // Skips the climb Validate makes, so the parent's rectangle must be current before this call
    // or a stale size is used.
    Refresh(RectParent());
    return cachedOffset;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta, pivot);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the lower-left corner and keeps the upper-right one. Raising the left edge by 10 at
    // pivot 0.5 takes 10 off the width and moves the pivot 5 to the right.
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, Vector2::One() - pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    // The mirror case: the lower-left corner stays, so the pivot moves by its own fraction of the
    // growth.
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Solves the size formula for sizeDelta: a width of 220 in a 400 wide parent with an anchor
    // span of 0.5 needs 20.
    Vector2 ps = ParentSize();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool far = edge == Edge::Top || edge == Edge::Right;
    float anchor = far ? 1.0f : 0.0f;
    Vector2 ps = ParentSize();
    float& aMin = vertical ? anchorMin.y : anchorMin.x;
    float& aMax = vertical ? anchorMax.y : anchorMax.x;
    aMin = aMax = anchor;
    float& sd = vertical ? sizeDelta.y : sizeDelta.x;
    sd = size;
    float pv = vertical ? pivot.y : pivot.x;
    // The inset runs inwards from the edge, hence negative at the top and right. An inset of 10
    // and size 100 at pivot 0.5 give -60 there, so the far edge lands at -10.
    float pos = far ? -inset - size * (1 - pv) : inset + size * pv;
    (vertical ? localPosition.y : localPosition.x) = pos;
    (void)ps;
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.height, 0};
    out[2] = {r.x + r.width, r.y + r.height, 0};
    out[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(out[i]);
}

void RectTransform::ApplyTemplateFields(Transform& t, const nlohmann::json& fields, TemplateContext& ctx) {
    auto* rt = t.As<RectTransform>();
    if (!rt) return;
    rt->anchorMin = ctx.Vec2(fields, "anchorMin", rt->anchorMin);
    rt->anchorMax = ctx.Vec2(fields, "anchorMax", rt->anchorMax);
    rt->pivot = ctx.Vec2(fields, "pivot", rt->pivot);
    rt->sizeDelta = ctx.Vec2(fields, "sizeDelta", rt->sizeDelta);
    if (fields.contains("anchoredPosition"))
        rt->SetAnchoredPosition(ctx.Vec2(fields, "anchoredPosition", {}));
    // Offsets last: they are stretch insets relative to the anchors just read.
    if (fields.contains("offsetMin")) rt->SetOffsetMin(ctx.Vec2(fields, "offsetMin", {}));
    // Each offset setter keeps the opposite corner, so this one does not undo offsetMin.
    if (fields.contains("offsetMax")) rt->SetOffsetMax(ctx.Vec2(fields, "offsetMax", {}));
}

}  // namespace engine
