#pragma once
// Layout of a holder's children: a vertical or horizontal stack, or a grid.
// Children are placed from the top-left corner in sibling order (so "make it
// the first sibling" puts a row on top); inactive children and those with a
// LayoutElement that ignores layout are skipped. ContentSizeFitter sizes the
// holder to what its group needs (a scroll view's content).

#include "engine/canvas/CanvasModule.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;  // -1: not set
    float minWidth = -1, minHeight = -1;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

class LayoutGroup : public Behaviour, public ILayoutController {
public:
    enum class Kind { Vertical, Horizontal, Grid };
    explicit LayoutGroup(Kind kind = Kind::Vertical) : kind(kind) {}

    Kind kind;
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    // Grid only.
    Vector2 cellSize{100, 100};
    Vector2 gridSpacing;
    int constraintCount = 0;  // columns; 0 = as many as fit

    void ApplyLayout() override;
    // The size the children need (padding included).
    Vector2 PreferredSize();
    // Preferred size of one child: LayoutElement, a label's text, or its rectangle.
    static Vector2 ChildPreferredSize(RectTransform* child);

    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    std::vector<RectTransform*> Children() const;
    int Columns(float width) const;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(Kind::Vertical) {}
};
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(Kind::Horizontal) {}
};
class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() : LayoutGroup(Kind::Grid) {}
};

class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void ApplyLayout() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
