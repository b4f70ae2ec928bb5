/*
 * Moves a traffic car's body between two states, held on its path or dropped to physics, and
 * switches its smoke, lights and trails. Nothing is kept between calls. A null object, or one
 * without a body, is passed over, so the pieces call these without checks of their own.
 */
#include "gameplay/CarPieceUtil.h"

#include "engine/physics/Rigidbody.h"
#include "gameplay/TrailRenderer.h"

namespace CarPieceUtil {

void SetSmoke(engine::GameObject* car, bool visible) {
    if (!car) return;
    for (auto& child : car->Children())
        if (engine::GameObject* smoke = child->FindInChildren("yanwu1")) smoke->SetActive(visible);
}

void ShowLights(engine::GameObject* car) {
    if (!car) return;
    for (auto& child : car->Children())
        if (child->name == "Carlights") child->SetActive(true);
}

void StopChildTrails(engine::GameObject* car) {
    if (!car) return;
    for (auto& child : car->Children())
        if (auto* trail = child->GetComponentInChildren<TrailRenderer>(true)) trail->emitting = false;
}

engine::Rigidbody* HoldOnPath(engine::GameObject* moved) {
    auto* rb = moved ? moved->GetComponent<engine::Rigidbody>() : nullptr;
    if (!rb) return nullptr;
    rb->isKinematic = true;
    rb->useGravity = false;
    return rb;
}

// Callers kill their tween first, or it would go on moving a body that physics now owns. Clearing
// the constraints lifts any FreezeRotation set for the path, so the car can tumble.
void DropToPhysics(engine::GameObject* car) {
    auto* rb = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
    if (!rb) return;
    rb->isKinematic = false;
    rb->useGravity = true;
    rb->constraints = engine::RigidbodyConstraints::None;
    rb->SetVelocity({});
}

}  // namespace CarPieceUtil
