/*
 * Changes the hierarchy through GameObject and turns local fields into world poses on demand.
 * World() brings the parents up to date first and recomputes this pose only if one of its inputs
 * differs from what it last saw; WorldToLocal() keeps the inverse under the same stamp. The
 * world-space setters convert into the parent's space and write just the local fields, so nothing
 * is pushed to children, which notice on their next read. Const reads therefore write the mutable
 * caches.
 */
#include "engine/core/Transform.h"

#include <atomic>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (!gameObject) return;
    GameObject* target = newParent ? newParent->gameObject : nullptr;
    // Setting the current parent again does nothing, so the sibling order stays as it is.
    if (target == gameObject->parent) return;
    // Refuse cycles: a parent cannot become its own descendant.
    for (GameObject* g = target; g; g = g->parent)
        if (g == gameObject) return;
    // The world pose has to be read before the move; afterwards these calls would answer for the
    // new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    gameObject->SetParentInternal(target);
    if (worldPositionStays) {
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
        // World scale is the per-axis product down the chain, so a world scale of 6 under a parent
        // scale of 2 needs a local scale of 3. A zero axis cannot be divided by and takes the
        // world value.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        SetPosition(worldPos);
    }
    OnParentChanged();
}

int Transform::childCount() const {
    return gameObject ? static_cast<int>(gameObject->children.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    if (!gameObject || index < 0 || index >= childCount()) return nullptr;
    return gameObject->children[static_cast<size_t>(index)]->transform();
}

// Takes one name per pass. Empty parts stay on the current node, so "/a//b" finds the same child
// as "a/b", and an empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* node = gameObject;
    while (node && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        node = part.empty() ? node : node->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return node ? node->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!gameObject) return 0;
    // Objects without a parent are ordered among the engine's roots.
    const auto& list = gameObject->parent ? gameObject->parent->children : Engine::Get().Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!gameObject) return;
    gameObject->SetParentInternal(gameObject->parent, index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform* other) const {
    if (!other) return false;
    // The walk starts at this object, so a transform counts as a child of itself.
    for (const GameObject* g = gameObject; g; g = g->parent)
        if (g == other->gameObject) return true;
    return false;
}

Transform* Transform::root() {
    GameObject* g = gameObject;
    while (g && g->parent) g = g->parent;
    return g ? g->transform() : this;
}

namespace {
// Starts at 1 because 0 is reserved for "never computed" and "no parent". One counter serves all
// transforms, so two parents do not share a stamp and a change of parent shows up in the stamp
// comparison.
std::atomic<uint64_t> gNextStamp{1};

template <class T>
bool Same(const T& a, const T& b) {
    // Bitwise: -0 and 0 give different results downstream, and NaN never matches.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const Transform::WorldPose& Transform::World() const {
    const Transform* p = parent();
    const WorldPose* pw = p ? &p->World() : nullptr;
    // Read only after p->World() has run, since that call may give the parent a new stamp.
    const uint64_t ps = p ? p->stamp : 0;
    const Vector3 offset = hasAnchorOffset ? LocalOffsetOverCurrentParent() : Vector3{};
    // Say a grandparent's stamp goes from 7 to 12. The parent remembers 7, so it recomputes and
    // takes 13; this transform remembers the parent's old stamp, so it recomputes too.
    if (stamp != 0 && ps == parentStamp && Same(localPosition, seenPosition) && Same(offset, seenOffset) &&
        Same(localRotation, seenRotation) && Same(localScale, seenScale))
        return world;
    seenPosition = localPosition;
    seenOffset = offset;
    seenRotation = localRotation;
    seenScale = localScale;
    parentStamp = ps;
    stamp = gNextStamp.fetch_add(1, std::memory_order_relaxed);
    const Vector3 local = localPosition + offset;
    const Matrix4x4 own = Matrix4x4::TRS(local, localRotation, localScale);
    if (pw) {
        world.matrix = pw->matrix * own;
        world.position = pw->matrix.MultiplyPoint(local);
        world.rotation = (pw->rotation * localRotation).Normalized();
        // A per-axis product cannot express the shear of a rotated child under an unevenly scaled
        // parent; only the matrix carries that.
        world.scale = Vector3::Scale(pw->scale, localScale);
    } else {
        world.matrix = own;
        world.position = local;
        world.rotation = localRotation;
        world.scale = localScale;
    }
    return world;
}

const Matrix4x4& Transform::WorldToLocal() const {
    // World() must come first, because it may renew the stamp compared below.
    const WorldPose& w = World();
    if (inverseStamp != stamp) {
        inverse = w.matrix.Inverse();
        inverseStamp = stamp;
    }
    return inverse;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    Vector3 local = p ? p->WorldToLocal().MultiplyPoint(world) : world;
    // World() adds the anchor offset to localPosition, so it is taken off here to land on the
    // requested point.
    localPosition = local - AnchorOffset();
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
    Transform* p = parent();
    if (!p) {
        localPosition = worldPosition - AnchorOffset();
        localRotation = worldRotation.Normalized();
        return;
    }
    // The parent's pose does not depend on this transform's fields, so one
    // validation serves both: the values are those of SetPosition then SetRotation.
    SetPositionAndRotationUnder(p->PoseForChildren(), worldPosition, worldRotation);
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    localRotation = p ? (Quaternion::Inverse(p->rotation()) * world).Normalized() : world.Normalized();
}

Vector3 Transform::localEulerAngles() const {
    // Tying the hint to the rotation it produced lets a direct write to localRotation retire it
    // without a setter. While it holds, 370 degrees reads back as 370.
    if (eulerHintFor == localRotation) return eulerHint;
    return localRotation.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 deg) {
    localRotation = Quaternion::Euler(deg);
    eulerHint = deg;
    eulerHintFor = localRotation;
}

void Transform::Translate(Vector3 delta, Space space) {
    // TransformDirection rotates without scaling, so a Self delta of length 2 moves 2 world units
    // even on a scaled object.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
    Quaternion q = Quaternion::Euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        localRotation = (localRotation * q).Normalized();
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 d = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // left alone.
    if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace engine
