#pragma once
// Screen points against UI rectangles. `camera` is the canvas's event camera
// (nullptr for an overlay canvas, whose world space is the screen itself).

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point where the camera ray through screenPoint meets the rectangle's
    // plane, in the rectangle's pivot-origin local space. True whenever the ray
    // meets the plane in front of the camera, inside the rectangle or not.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
