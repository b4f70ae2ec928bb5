#include "engine/physics/PhysicsState.h"

#include "engine/core/GameObject.h"

namespace engine {

PoseSample SamplePose(const GameObject* go) {
    PoseSample s;
    if (!go) return s;
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int depth = 0;
    bool deep = false;
    s.active = true;
    for (const GameObject* g = go; g; g = g->Parent()) {
        if (!g->activeSelf()) s.active = false;
        s.chain = s.chain * 1099511628211ull ^ reinterpret_cast<uintptr_t>(g);
        if (depth < kMaxDepth)
            chain[depth++] = g->transform();
        else
            deep = true;
    }
    if (deep) {
        // Deeper than any scene we build; take the slower exact path.
        s.position = go->transform()->position();
        s.rotation = go->transform()->rotation();
        s.scale = go->transform()->lossyScale();
        return s;
    }
    // Root to leaf in one pass: what Transform::position/rotation/lossyScale
    // would each compute with their own walk.
    const Transform* t = chain[depth - 1];
    Vector3 p = t->localPosition + t->LocalOffset();
    Quaternion r = t->localRotation;
    Vector3 sc = t->localScale;
    for (int i = depth - 2; i >= 0; --i) {
        t = chain[i];
        p = p + r * Vector3::Scale(sc, t->localPosition + t->LocalOffset());
        r = r * t->localRotation;
        sc = Vector3::Scale(sc, t->localScale);
    }
    s.position = p;
    s.rotation = depth > 1 ? r.Normalized() : r;
    s.scale = sc;
    return s;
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
