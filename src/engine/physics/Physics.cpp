/*
 * Forwards the scene-wide calls to the running engine's PhysicsWorld; ray casts and the gravity
 * getter only look for a world, while SetGravity may create one.
 */
#include "engine/physics/Physics.h"

namespace engine {
namespace Physics {

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Find();
    // Without a world the caller's hit is still cleared, so no old result lingers.
    if (!w) {
        hit = RaycastHit{};
        return false;
    }
    return w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

Vector3 gravity() {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->gravity() : Vector3{0, -9.81f, 0};
}

void SetGravity(Vector3 g) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetGravity(g);
}

}  // namespace Physics
}  // namespace engine
