/*
 * Routes pointer clicks and code presses through Press, so both pass the same active and
 * interactable check before bindings or listeners run.
 */
#include "engine/canvas/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
    (void)data;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClickBindings.Dispatch(gameObject);
    onClick.Invoke();
}

void Button::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    Selectable::Deserialize(f, ctx);
    onClickBindings.Read(f, "onClick", ctx);
}

}  // namespace engine
