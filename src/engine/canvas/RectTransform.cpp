#include "engine/canvas/RectTransform.h"

#include "engine/resources/TemplateContext.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

Vector2 RectTransform::ParentSize() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) {
        Rect r = p->rect();
        return {r.width, r.height};
    }
    return {};
}

Rect RectTransform::rect() const {
    Vector2 ps = ParentSize();
    Vector2 size = Mul(ps, anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalOffset() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 pmin{pr.x, pr.y}, psize{pr.width, pr.height};
    Vector2 aMin = pmin + Mul(psize, anchorMin);
    Vector2 aMax = pmin + Mul(psize, anchorMax);
    Vector2 ref = aMin + Mul(aMax - aMin, pivot);
    return {ref.x, ref.y, 0};
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta, pivot);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, Vector2::One() - pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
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
    if (fields.contains("offsetMax")) rt->SetOffsetMax(ctx.Vec2(fields, "offsetMax", {}));
}

}  // namespace engine
