#pragma once
// A UI object's layout rectangle. The rectangle is laid out in its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (fraction of
// its own size) and the pivot's offset from the anchor reference point.
// localPosition x/y *is* anchoredPosition here: the anchor reference point is
// the Transform's LocalOffset, so world matrices include it and a local
// position of zero sits on the anchors.

#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() : Transform(true) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const { return {localPosition.x, localPosition.y}; }
    void SetAnchoredPosition(Vector2 p) {
        localPosition.x = p.x;
        localPosition.y = p.y;
    }
    Vector3 anchoredPosition3D() const { return localPosition; }
    void SetAnchoredPosition3D(Vector3 p) { localPosition = p; }

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space: the pivot is the origin.
    Rect rect() const;
    // The parent's rectangle size (the screen-sized root of a canvas has no
    // RectTransform parent and uses sizeDelta alone).
    Vector2 ParentSize() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // World positions of the corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;

    // The anchor reference point in the parent's pivot-origin space.
    Vector3 LocalOffset() const override;

    // Anchors, pivot and size (the members "anchorMin", "anchorMax", "pivot",
    // "sizeDelta", "anchoredPosition", "offsetMin", "offsetMax") from a template node.
    static void ApplyTemplateFields(Transform& t, const nlohmann::json& fields, TemplateContext& ctx);

protected:
    Vector3 LocalOffsetOverCurrentParent() const override;

private:
    // The rectangle and anchor offset, kept until an input changes. Like the
    // world pose, the fields are public data written directly, so a read
    // compares what they were made from: anchors, pivot and size, the parent
    // RectTransform and the stamp of its rectangle. Every recompute takes a
    // new stamp, so a change above reaches each child on its next read.
    const RectTransform* RectParent() const;
    // Brings the parent's rectangle and then this one's up to date.
    void Validate() const;
    // This one only, the parent's rectangle being up to date already.
    void Refresh(const RectTransform* p) const;

    mutable Rect cachedRect;
    mutable Vector3 cachedOffset;
    mutable Vector2 seenAnchorMin, seenAnchorMax, seenPivot, seenSizeDelta;
    mutable const RectTransform* seenParent = nullptr;
    mutable uint64_t rectStamp = 0;  // 0: never computed
    mutable uint64_t seenParentStamp = 0;
};

}  // namespace engine
