#pragma once
// What the three traffic-car pieces share: their lights, their exhaust smoke
// and the physics body they stop and drop when the player's car hits them.

#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace CarPieceUtil {
// Shows or hides every "yanwu1" found inside the direct children of `car`.
void SetSmoke(engine::GameObject* car, bool visible);
// Shows the direct child named "Carlights", if there is one.
void ShowLights(engine::GameObject* car);
// Switches off the first trail found in each direct child or below it.
void StopChildTrails(engine::GameObject* car);

// A piece moved by a script or a tween keeps to its path: its body (on
// `moved` itself, if it has one) is kinematic, so nothing can push it off,
// while the player's car, a dynamic body, still meets it and reports the
// contact. Returns the body, or nullptr.
engine::Rigidbody* HoldOnPath(engine::GameObject* moved);
// The hit traffic car stops dead and falls under physics from where it is:
// a dynamic body with gravity and no constraints.
void DropToPhysics(engine::GameObject* car);
}  // namespace CarPieceUtil
