#pragma once
// The scene-wide physics calls, as the phone engine offers them, on the
// world of the running engine.

#include <limits>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace Physics {

// Closest collider hit by the ray, on layers in layerMask.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(),
             int layerMask = kDefaultRaycastLayers);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
             int layerMask = kDefaultRaycastLayers);

Vector3 gravity();
void SetGravity(Vector3 g);

}  // namespace Physics
}  // namespace engine
