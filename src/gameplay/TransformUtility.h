#pragma once
// Screen-space helpers of the path controller: whether the pointer is over the
// UI, and where a screen point falls in a UI rectangle. The two cameras are
// set by the path controller when a level is built.

#include "engine/canvas/Camera.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class TransformUtility {
public:
    static inline engine::Ref<engine::Camera> ScenceCamera;  // the scene's main camera
    static inline engine::Ref<engine::Camera> UGUICamera;    // the camera that renders the UI canvas

    // True when at least one UI element that takes pointer rays lies under the
    // pointer (buttons, images, the HUD's strips...).
    static bool IsPointerOverUIObject();
    // The point where the UI camera's ray through `screenPoint` meets the
    // rectangle's plane, in the rectangle's local space; false when it misses
    // the plane (the point need not lie inside the rectangle).
    static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect,
                                                   engine::Vector2 screenPoint, engine::Vector2& localPoint);
};
