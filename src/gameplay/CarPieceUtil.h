#pragma once
// What the three traffic-car pieces share: their lights, their exhaust smoke
// and the physics body they stop and drop when the player's car hits them.

#include "engine/core/GameObject.h"

namespace CarPieceUtil {
// Shows or hides every "yanwu1" found inside the direct children of `car`.
void SetSmoke(engine::GameObject* car, bool visible);
// Shows the direct child named "Carlights", if there is one.
void ShowLights(engine::GameObject* car);
// Switches off the first trail found in each direct child or below it.
void StopChildTrails(engine::GameObject* car);
}  // namespace CarPieceUtil
