#include "engine/physics/PhysicsState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The walk's final rotation, made unit length once at the end.
inline Quaternion Normalised(Quaternion r) {
    float m = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    if (m > 1e-12f) r = {r.x / m, r.y / m, r.z / m, r.w / m};
    return r;
}

// Equal to the bit: a value that compares equal but differs in a zero's sign
// must still be composed again, as a fresh walk would.
template <class T>
inline bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

PoseLink ReadLink(const GameObject* g) {
    const Transform* t = g->transform();
    bool offset = typeid(*t) != typeid(Transform);  // only rect transforms have an anchor offset
    return {g,
            offset ? t->localPosition + t->LocalOffset() : t->localPosition,
            t->localRotation,
            t->localScale,
            g->activeSelf(),
            offset};
}

// One level down the walk: the running values once `l` is taken in.
inline void TakeLevel(Vector3& p, Quaternion& r, Vector3& sc, const PoseLink& l) {
    p = p + r * Vector3::Scale(sc, l.position);
    r = r * l.rotation;
    sc = Vector3::Scale(sc, l.scale);
}

// The chain's activity (every level active) and identity (its objects).
inline void ChainOf(const PoseLink* links, int n, bool& active, uintptr_t& chain) {
    active = true;
    chain = 0;
    for (int i = 0; i < n; ++i) {
        if (!links[i].active) active = false;
        chain = chain * 1099511628211ull ^ reinterpret_cast<uintptr_t>(links[i].object);
    }
}

// Root to leaf in one pass over links[0] (the object) .. links[n-1] (its
// root): what Transform::position/rotation/lossyScale would each compute with
// a walk of their own.
PoseSample Compose(const PoseLink* links, int n) {
    PoseSample s;
    ChainOf(links, n, s.active, s.chain);
    const PoseLink& root = links[n - 1];
    Vector3 p = root.position;
    Quaternion r = root.rotation;
    Vector3 sc = root.scale;
    for (int i = n - 2; i >= 0; --i) TakeLevel(p, r, sc, links[i]);
    s.position = p;
    s.rotation = n > 1 ? Normalised(r) : r;
    s.scale = sc;
    return s;
}

}  // namespace

PoseSample SamplePose(const GameObject* go) {
    if (!go) return {};
    std::vector<PoseLink> links;
    for (const GameObject* g = go; g; g = g->Parent()) links.push_back(ReadLink(g));
    return Compose(links.data(), static_cast<int>(links.size()));
}

const PoseSample& PoseSampler::Sample(const GameObject* go) {
    changed = false;
    // Compare in place: no copy of the chain unless something moved.
    int n = 0;
    const GameObject* g = go;
    for (; g && n < depth; g = g->Parent(), ++n) {
        const PoseLink& l = links[n];
        const Transform* t = g->transform();
        if (l.object != g || l.active != g->activeSelf() || !(l.rotation == t->localRotation) ||
            !(l.scale == t->localScale) ||
            !(l.position == (l.offset ? t->localPosition + t->LocalOffset() : t->localPosition)))
            break;
    }
    if (!g && n == depth && go) return last;
    changed = true;
    // Read the chain again. A level whose values are the ones last composed, to
    // the bit (a zero's sign included), keeps its running values: only the
    // levels from the highest one that changed down to the object are composed
    // again, with the same operations as a walk from the root.
    int top = -1;
    bool relinked = false;  // an object or its activity changed: chain and activity anew
    n = 0;
    for (g = go; g; g = g->Parent(), ++n) {
        if (n == kMaxDepth) {
            depth = -1;  // deeper than any scene we build: no memo
            return last = SamplePose(go);
        }
        PoseLink& l = links[n];
        const PoseLink fresh = ReadLink(g);
        const bool sameLink = n < depth && l.object == g && l.active == fresh.active;
        if (sameLink && l.offset == fresh.offset && SameBits(l.position, fresh.position) &&
            SameBits(l.rotation, fresh.rotation) && SameBits(l.scale, fresh.scale))
            continue;
        relinked = relinked || !sameLink;
        // Field by field: a copy of the whole link would read it back from
        // memory in wider pieces than it was written in, which stalls.
        l.object = fresh.object;
        l.position = fresh.position;
        l.rotation = fresh.rotation;
        l.scale = fresh.scale;
        l.active = fresh.active;
        l.offset = fresh.offset;
        top = n;
    }
    if (n != depth) {
        top = n - 1;  // a new root: everything from it down
        relinked = true;
    }
    depth = n;
    if (n == 0) return last = PoseSample{};
    for (int i = top; i >= 0; --i) {
        const PoseLink& l = links[i];
        Partial& p = partial[i];
        if (i == n - 1) {
            p = {l.position, l.rotation, l.scale};
        } else {
            const Partial& up = partial[i + 1];
            Vector3 position = up.position, scale = up.scale;
            Quaternion rotation = up.rotation;
            TakeLevel(position, rotation, scale, l);
            p = {position, rotation, scale};
        }
    }
    if (relinked) ChainOf(links, n, last.active, last.chain);
    last.position = partial[0].position;
    last.rotation = n > 1 ? Normalised(partial[0].rotation) : partial[0].rotation;
    last.scale = partial[0].scale;
    return last;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShapeParams& p) {
    switch (p.type) {
        case ColliderShapeType::Box:
            return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        case ColliderShapeType::Sphere:
            return std::make_unique<btSphereShape>(0.5f);
        case ColliderShapeType::Capsule:
            // A unit capsule, sized through its scaling (PhysicsWorld::ResizeShape).
            if (p.axis == 0) return std::make_unique<btCapsuleShapeX>(1.0f, 2.0f);
            if (p.axis == 2) return std::make_unique<btCapsuleShapeZ>(1.0f, 2.0f);
            return std::make_unique<btCapsuleShape>(1.0f, 2.0f);
    }
    return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

}  // namespace engine
