#pragma once
// Position, rotation and scale relative to the parent. The hierarchy itself is
// held by GameObject; Transform offers the engine's usual view of it.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
    friend class GameObject;
    // The parent object's Transform, kept by GameObject whenever the hierarchy
    // changes: pose reads and writes reach it without a trip through GameObject
    // (declared first, on the cache line of the local fields).
    Transform* parentTransform = nullptr;
    // Set by a subclass whose LocalOffset is not zero (RectTransform): plain
    // transforms skip the virtual calls on every pose read and write.
    bool hasAnchorOffset = false;

public:
    Transform() = default;
    ~Transform() override = default;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    Transform* parent() const { return parentTransform; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Path of child names separated by "/", inactive children included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    Vector3 position() const { return World().position; }
    void SetPosition(Vector3 world);
    // For a caller placing many children of one parent in a row: the parent's
    // world-to-local matrix (WorldToLocalNow, brought up to date once) stays
    // valid while nothing but those children changes, and SetPositionUnder with
    // it writes exactly what SetPosition would (forced inline into such loops).
    const Matrix4x4& WorldToLocalNow() const { return WorldToLocal(); }
    [[gnu::always_inline]] void SetPositionUnder(const Matrix4x4& parentWorldToLocal, Vector3 world) {
        localPosition = parentWorldToLocal.MultiplyPoint(world) - AnchorOffset();
    }
    // False for plain transforms, whose SetPositionUnder is the bare product
    // (x - 0 is x, to the bit): a caller may write that inline, without the call.
    bool HasAnchorOffset() const { return hasAnchorOffset; }
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(Quaternion world);
    // Both at once: the parent's pose is brought up to date once, not twice.
    void SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation);
    // The same for a caller writing many children of one parent in a row: the
    // parent's pose, brought up to date once (PoseForChildren), stays valid
    // while nothing but those children changes.
    struct ParentPose {
        const Matrix4x4* toLocal = nullptr;
        Quaternion rotation;
    };
    ParentPose PoseForChildren() const {
        const Matrix4x4& toLocal = WorldToLocal();
        return {&toLocal, world.rotation};
    }
    void SetPositionAndRotationUnder(const ParentPose& parent, Vector3 worldPosition,
                                     Quaternion worldRotation) {
        localPosition = parent.toLocal->MultiplyPoint(worldPosition) - AnchorOffset();
        localRotation = (Quaternion::Inverse(parent.rotation) * worldRotation).Normalized();
    }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // Reads back the angles last written when the rotation has not changed since,
    // like the engine's editor hint; otherwise the decomposition in 0..360.
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 deg);
    Vector3 lossyScale() const { return World().scale; }

    Matrix4x4 localToWorldMatrix() const { return World().matrix; }
    Matrix4x4 worldToLocalMatrix() const { return WorldToLocal(); }
    Vector3 TransformPoint(Vector3 local) const { return World().matrix.MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    // Offset added to localPosition in the parent's space (a RectTransform's
    // anchor reference point); 0 for plain transforms. A subclass that
    // overrides it constructs its Transform with Transform(true).
    virtual Vector3 LocalOffset() const { return {}; }
    Matrix4x4 LocalMatrix() const {
        return Matrix4x4::TRS(localPosition + LocalOffset(), localRotation, localScale);
    }
    // Parent changed (RectTransform re-resolves its anchors).
    virtual void OnParentChanged() {}

protected:
    explicit Transform(bool anchorOffset) : hasAnchorOffset(anchorOffset) {}
    Vector3 AnchorOffset() const { return hasAnchorOffset ? LocalOffset() : Vector3{}; }

    // LocalOffset when the parent's pose (and so a parent rectangle) has just
    // been brought up to date: the world pose walks the chain only once.
    virtual Vector3 LocalOffsetOverCurrentParent() const { return LocalOffset(); }

private:
    // The world pose, kept until an input changes. The local fields are plain
    // public data that code writes directly, so instead of flags set by setters
    // each read compares the inputs the pose was made from: this transform's
    // local fields and anchor offset, and the stamp of the parent's pose. Every
    // recompute takes a new stamp from one counter, so a change anywhere above
    // (or a new parent) reaches every child on its next read. The values are
    // the ones the uncached formulas give, bit for bit.
    struct WorldPose {
        Matrix4x4 matrix;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const WorldPose& World() const;
    const Matrix4x4& WorldToLocal() const;

    Vector3 eulerHint;
    Quaternion eulerHintFor{0, 0, 0, 0};

    mutable WorldPose world;
    mutable Matrix4x4 inverse;
    mutable Vector3 seenPosition, seenOffset, seenScale;
    mutable Quaternion seenRotation;
    mutable uint64_t stamp = 0;         // 0: never computed
    mutable uint64_t parentStamp = 0;   // the parent's stamp then (0: no parent)
    mutable uint64_t inverseStamp = 0;  // the stamp `inverse` was made for
};

}  // namespace engine
