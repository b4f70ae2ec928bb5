/*
 * Carries a screen point through three steps: a ray meets the rectangle's plane in world space,
 * the hit is taken into local space, and the local point is tested against the rectangle. Each
 * step builds on the one before and returns false once that fails.
 */
#include "engine/canvas/RectTransformUtility.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Ray.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    // Cleared first, so a failed call leaves zero and not the caller's old value.
    worldPoint = {};
    if (!rect) return false;
    // Without a camera the screen is the world: look straight down +z from in
    // front of everything.
    Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
                     : Ray({screenPoint.x, screenPoint.y, -100000.0f}, Vector3::Forward());
    // The plane goes through the pivot and turns with the rectangle, so tilted rectangles are hit
    // where they really lie.
    Plane plane(rect->rotation() * Vector3::Back(), rect->position());
    float distance = 0;
    if (!plane.Raycast(ray, distance)) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = {};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Both the point and rect() have the pivot as origin, so they compare directly.
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
