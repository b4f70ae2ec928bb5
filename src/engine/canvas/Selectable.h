#pragma once
// Base of the widgets a finger operates (buttons, input fields, drop-downs):
// interactable unless switched off or under a non-interactable CanvasGroup.
// The game animates its buttons itself, so there is no state tint.

#include "engine/canvas/Graphic.h"
#include "engine/canvas/PointerEvents.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the object

    bool IsInteractable() const;
    bool IsPressed() const { return isPointerDown; }
    void Select();
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void Awake() override;

    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    bool isPointerDown = false;
};

}  // namespace engine
