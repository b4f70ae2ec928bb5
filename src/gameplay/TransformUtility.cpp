#include "gameplay/TransformUtility.h"

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransformUtility.h"

bool TransformUtility::IsPointerOverUIObject() {
    return engine::EventSystem::IsPointerOverGameObject();
}

bool TransformUtility::ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect,
                                                          engine::Vector2 screenPoint,
                                                          engine::Vector2& localPoint) {
    if (!rect) return false;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint,
                                                                            UGUICamera.Get(), localPoint);
}
