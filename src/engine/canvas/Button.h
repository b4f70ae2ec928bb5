#pragma once
// A clickable widget. A click runs the template bindings ("onClick":
// "OnClick" reaches the nearest behaviour above that takes the message, with
// the button's object as argument) and then the listeners added in code.

#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"
#include "engine/canvas/UIMessage.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    UIBindings onClickBindings;

    void OnPointerClick(PointerEventData& data) override;
    // What a click does, for code that presses a button without a finger
    // (tests, the autoplay bot). Ignored when not interactable.
    void Press();

    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
