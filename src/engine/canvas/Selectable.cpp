/*
 * Lets a widget take a press and the selection only while its own flag and the CanvasGroup check
 * both allow it, with the pressed state held until release.
 */
#include "engine/canvas/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && gameObject && CanvasGroup::InteractableOf(gameObject);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    (void)data;
    if (!IsInteractable()) return;
    isPointerDown = true;
    Select();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    (void)data;
    // Not gated by IsInteractable: a widget switched off while held down must still be released,
    // or IsPressed would stay true.
    isPointerDown = false;
}

void Selectable::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    interactable = ctx.Bool(f, "interactable", interactable);
    if (f.contains("targetGraphic")) targetGraphic = ctx.ResolveComponent<Graphic>(f, "targetGraphic");
}

}  // namespace engine
