#pragma once
// The pointer hooks a component implements to hear the finger (the event
// system finds the first implementer on the hit object or above it).

#include "engine/core/Math.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEventData {
    Vector2 position;  // pixels, origin bottom-left
    Vector2 pressPosition;
    Vector2 delta;                       // since the last frame
    Vector2 scrollDelta;                 // wheel notches this frame (y > 0: away from the user)
    GameObject* pointerEnter = nullptr;  // top-most hit now
    GameObject* pointerPress = nullptr;  // object that took the press
    GameObject* pointerDrag = nullptr;
    GameObject* rawPointerPress = nullptr;  // the graphic under the press
    const Camera* pressEventCamera = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    bool used = false;
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
    // A label takes clicks only while it shows a link, so a button's own
    // label does not swallow the button's click.
    virtual bool WantsPointerClick() const { return true; }
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Told when the mouse wheel turns over the object (or a child of it).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// Told when the selection (keyboard focus) leaves the object.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
