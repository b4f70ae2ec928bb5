/*
 * Keeps a label's text and alignment in step with the current language: Awake and SetKey both end
 * in OnLocalize, and the change event calls it again for as long as the label is registered.
 */
#include "localization/LocalizationText.h"

#include "engine/resources/TemplateContext.h"
#include "localization/Localization.h"
#include "localization/LocalizationEvent.h"

void LocalizationText::Awake() {
    engine::Text::Awake();
    LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage,
                                   CallBack::Bind(this, &LocalizationText::OnLocalize));
    listening = true;
    OnLocalize();
    if (Localization::curFont) font = Localization::curFont;
}

void LocalizationText::OnDestroy() {
    // RemoveListener throws when the event has no entry, so a label that goes before its Awake ran
    // must not try to leave.
    if (listening) {
        listening = false;
        LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage,
                                          CallBack::Bind(this, &LocalizationText::OnLocalize));
    }
    engine::Text::OnDestroy();
}

void LocalizationText::OnLocalize() {
    Localization::ShowText(*this, key);
    if (Localization::IsRightToLeft()) alignment = Localization::MirroredAlignment(alignment);
}

void LocalizationText::SetKey(const std::string& value) {
    key = value;
    OnLocalize();
}

void LocalizationText::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    engine::Text::Deserialize(fields, ctx);
    key = ctx.String(fields, "key", key);
}
