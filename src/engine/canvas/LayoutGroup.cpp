/*
 * Measures and places the children of a holder as a stack or a grid. Sizes come from
 * ChildPreferredSize, which asks a nested group for its PreferredSize, which in turn measures its
 * own children, so measuring runs down the tree. ApplyLayout compares that need with the holder's
 * rectangle, turns the free space into a starting offset and writes each child's anchors, size and
 * position. ContentSizeFitter uses the same measuring to resize the object it sits on.
 */
#include "engine/canvas/LayoutGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

void LayoutElement::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    ignoreLayout = ctx.Bool(f, "ignoreLayout", ignoreLayout);
    preferredWidth = ctx.Float(f, "preferredWidth", preferredWidth);
    preferredHeight = ctx.Float(f, "preferredHeight", preferredHeight);
    minWidth = ctx.Float(f, "minWidth", minWidth);
    minHeight = ctx.Float(f, "minHeight", minHeight);
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    if (!gameObject) return out;
    for (const auto& c : gameObject->Children()) {
        if (!c->activeSelf()) continue;
        // A disabled LayoutElement has no say, so its child is laid out as usual.
        if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        if (auto* rt = c->transformAs<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// Later sources override earlier ones: the rectangle, then an enabled Text, then an enabled group,
// then the LayoutElement. Preferred values replace the size and minimums only raise it: a text 80
// wide with minWidth 100 and no preferredWidth gives 100. Zero counts as set, only negative values
// do not.
Vector2 LayoutGroup::ChildPreferredSize(RectTransform* child) {
    Rect r = child->rect();
    Vector2 size{r.width, r.height};
    if (auto* t = child->gameObject->GetComponent<Text>(); t && t->enabled()) {
        size = {t->preferredWidth(), t->preferredHeight()};
    }
    if (auto* g = child->gameObject->GetComponent<LayoutGroup>(); g && g->enabled())
        size = g->PreferredSize();
    if (auto* le = child->gameObject->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
        if (le->minWidth >= 0) size.x = std::max(size.x, le->minWidth);
        if (le->minHeight >= 0) size.y = std::max(size.y, le->minHeight);
    }
    return size;
}

int LayoutGroup::Columns(float width) const {
    if (constraintCount > 0) return constraintCount;
    float avail = width - padding.left - padding.right;
    // n columns need n cells but only n - 1 gaps, so one gap is added to the width before
    // dividing. A width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
    int n = static_cast<int>(std::floor((avail + gridSpacing.x) / (cellSize.x + gridSpacing.x)));
    // At least one column even in a holder narrower than a cell, because callers divide by the
    // result.
    return std::max(1, n);
}

Vector2 LayoutGroup::PreferredSize() {
    auto kids = Children();
    float w = 0, h = 0;
    if (kind == Kind::Grid) {
        auto* rt = gameObject->transformAs<RectTransform>();
        int cols = Columns(rt ? rt->rect().width : 0);
        int n = static_cast<int>(kids.size());
        // Rounded up so a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3
        // = 3 rows.
        int rows = n == 0 ? 0 : (n + cols - 1) / cols;
        // With fewer children than columns only the filled columns count towards the width.
        int usedCols = std::min(cols, n);
        w = usedCols * cellSize.x + std::max(0, usedCols - 1) * gridSpacing.x;
        h = rows * cellSize.y + std::max(0, rows - 1) * gridSpacing.y;
    } else {
        for (size_t i = 0; i < kids.size(); ++i) {
            Vector2 s = ChildPreferredSize(kids[i]);
            if (kind == Kind::Vertical) {
                w = std::max(w, s.x);
                // The gap goes in front of each child but the first, so n children get n - 1 gaps.
                // Across the stack the largest child decides.
                h += s.y + (i ? spacing : 0);
            } else {
                h = std::max(h, s.y);
                w += s.x + (i ? spacing : 0);
            }
        }
    }
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void LayoutGroup::ApplyLayout() {
    auto* rt = gameObject->transformAs<RectTransform>();
    if (!rt) return;
    Rect area = rt->rect();
    float innerW = area.width - padding.left - padding.right;
    float innerH = area.height - padding.top - padding.bottom;
    auto kids = Children();
    // Alignments are numbered in rows of three, left to right and top to bottom: MiddleRight is 5,
    // so h = 2 (right) and v = 1 (middle).
    int h = static_cast<int>(childAlignment) % 3, v = static_cast<int>(childAlignment) / 3;
    Vector2 need = PreferredSize();
    // The need includes the padding, so this is the space really left over; it is negative when
    // the children do not fit.
    float freeW = area.width - need.x, freeH = area.height - need.y;
    // Children are anchored at the holder's top-left; positions are of their pivots.
    auto place = [&](RectTransform* c, float x, float y, float w, float hh) {
        // x and y are the child's top-left corner with y growing downwards, while anchored
        // positions grow upwards, hence the minus. A 100 by 40 child at (10, 20) with its pivot in
        // the centre gets (60, -40).
        c->anchorMin = c->anchorMax = {0, 1};
        c->sizeDelta = {w, hh};
        c->SetAnchoredPosition({x + w * c->pivot.x, -(y + hh * (1 - c->pivot.y))});
    };
    if (kind == Kind::Grid) {
        int cols = Columns(area.width);
        // Half of the free space centres the grid and all of it pushes the grid to the far edge.
        // The value is not clamped, so a centred grid that is too large spills over both sides.
        float x0 = padding.left + (h == 1 ? freeW / 2 : h == 2 ? freeW : 0);
        float y0 = padding.top + (v == 1 ? freeH / 2 : v == 2 ? freeH : 0);
        for (size_t i = 0; i < kids.size(); ++i) {
            // Cells fill row by row: with 3 columns, child 4 lands in column 1 of row 1.
            int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
            place(kids[i], x0 + col * (cellSize.x + gridSpacing.x), y0 + row * (cellSize.y + gridSpacing.y),
                  cellSize.x, cellSize.y);
        }
        return;
    }
    bool vertical = kind == Kind::Vertical;
    // Start along the stacking direction. Free space is clamped at zero, so a stack too long for
    // its holder begins at the leading padding and runs over the far end only.
    float cursor = vertical ? padding.top + (v == 1   ? std::max(0.0f, freeH) / 2
                                             : v == 2 ? std::max(0.0f, freeH)
                                                      : 0)
                            : padding.left + (h == 1   ? std::max(0.0f, freeW) / 2
                                              : h == 2 ? std::max(0.0f, freeW)
                                                       : 0);
    for (RectTransform* c : kids) {
        Vector2 pref = ChildPreferredSize(c);
        // Read before place overwrites the size; a side that the group does not control keeps this
        // value.
        Rect cr = c->rect();
        // Expanding applies across the stack only: the width in a vertical stack, the height in a
        // horizontal one. Along the stack a controlled child gets its preferred size.
        float w = childControlWidth ? (vertical && childForceExpandWidth ? innerW : pref.x) : cr.width;
        float hh = childControlHeight ? (!vertical && childForceExpandHeight ? innerH : pref.y) : cr.height;
        if (vertical) {
            // Each child is aligned on its own within the padded width, so children of different
            // widths each sit centred or flush right.
            float x = padding.left + (h == 1 ? (innerW - w) / 2 : h == 2 ? innerW - w : 0);
            place(c, x, cursor, w, hh);
            cursor += hh + spacing;
        } else {
            float y = padding.top + (v == 1 ? (innerH - hh) / 2 : v == 2 ? innerH - hh : 0);
            place(c, cursor, y, w, hh);
            cursor += w + spacing;
        }
    }
}

void LayoutGroup::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    if (f.contains("padding")) {
        const auto& p = f["padding"];
        // Anything but four numbers is reported and leaves the padding as it was.
        if (p.is_array() && p.size() == 4 && p[0].is_number() && p[1].is_number() && p[2].is_number() &&
            p[3].is_number())
            padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
        else
            ctx.Error("padding", "expected [left, right, top, bottom]");
    }
    spacing = ctx.Float(f, "spacing", spacing);
    std::string a = ctx.String(f, "childAlignment", "");
    static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    // A missing or unknown name matches nothing and keeps the current alignment. The order of the
    // names has to match the numbering of TextAnchor, since the index is cast.
    for (int i = 0; i < 9; ++i)
        if (a == names[i]) childAlignment = static_cast<TextAnchor>(i);
    childControlWidth = ctx.Bool(f, "childControlWidth", childControlWidth);
    childControlHeight = ctx.Bool(f, "childControlHeight", childControlHeight);
    childForceExpandWidth = ctx.Bool(f, "childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = ctx.Bool(f, "childForceExpandHeight", childForceExpandHeight);
    cellSize = ctx.Vec2(f, "cellSize", cellSize);
    // A grid may give its two gaps as a "spacing" list; otherwise they are read from
    // "gridSpacing".
    if (kind == Kind::Grid && f.contains("spacing") && f["spacing"].is_array())
        gridSpacing = ctx.Vec2(f, "spacing", gridSpacing);
    else
        gridSpacing = ctx.Vec2(f, "gridSpacing", gridSpacing);
    constraintCount = ctx.Int(f, "constraintCount", constraintCount);
}

void ContentSizeFitter::ApplyLayout() {
    auto* rt = gameObject->transformAs<RectTransform>();
    if (!rt) return;
    // Measured once before either side changes, and for the object itself, so a Text, group or
    // LayoutElement on the same object decides the size.
    Vector2 pref = LayoutGroup::ChildPreferredSize(rt);
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
}

void ContentSizeFitter::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    // An absent or empty value keeps the current mode silently, an unknown one keeps it and is
    // reported.
    auto mode = [&](const char* member, FitMode fallback) {
        std::string s = ctx.String(f, member, "");
        if (s == "PreferredSize") return FitMode::PreferredSize;
        if (s == "Unconstrained") return FitMode::Unconstrained;
        if (!s.empty()) ctx.Error(member, "expected \"Unconstrained\" or \"PreferredSize\"");
        return fallback;
    };
    horizontalFit = mode("horizontalFit", horizontalFit);
    verticalFit = mode("verticalFit", verticalFit);
}

}  // namespace engine
