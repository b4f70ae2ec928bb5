#include "gameplay/TransformUtility.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransformUtility.h"

bool TransformUtility::IsPointerOverUIObject() {
    return engine::EventSystem::IsPointerOverGameObject();
}

bool TransformUtility::ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect,
                                                          engine::Vector2 screenPoint,
                                                          engine::Vector2& localPoint) {
    if (!rect) return false;
    // An overlay canvas lies on the screen itself and takes screen points as
    // they are; going through a camera would only distort them.
    const engine::Camera* camera = UGUICamera.Get();
    if (auto* canvas = rect->GetComponentInParent<engine::Canvas>())
        if (canvas->rootCanvas()->renderMode == engine::RenderMode::ScreenSpaceOverlay) camera = nullptr;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera,
                                                                            localPoint);
}
