/*
 * Holds the text of a one-line field, filters what enters it and mirrors it into the label. A
 * press sets the focus, Update then applies the keys of each frame to a copy of the text, and
 * SetText stores the result and fires the change events. Ending the edit clears the focus before
 * the end events go out. Sync has to follow each change of the text or the focus, since the label
 * and the placeholder depend on both.
 */
#include "engine/canvas/InputField.h"

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RichText.h"
#include "engine/core/Input.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

// Works on code points, so a multi-byte character counts as one and is never cut in half. The
// limit counts kept characters only: with IntegerNumber and a limit of 3, "1a-234" loses the "a"
// and the late "-" and gives "123".
std::string InputField::Limit(const std::string& text) const {
    std::u32string cps = RichText::Decode(text);
    std::u32string kept;
    for (char32_t c : cps) {
        if (c == '\n' || c == '\r') continue;  // one line
        if (characterLimit > 0 && static_cast<int>(kept.size()) >= characterLimit) break;
        if (contentType != ContentType::Standard && !Accepts(c, kept)) continue;
        kept.push_back(c);
    }
    return RichText::Encode(kept);
}

// Judges c as the next character after cur, so a minus passes only at the start and a point only
// once: "-1.5" passes whole, while "1-2" becomes "12".
bool InputField::Accepts(char32_t c, const std::u32string& cur) const {
    switch (contentType) {
        case ContentType::Standard:
            return c >= 0x20 && c != 0x7F;
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && cur.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && cur.empty()) ||
                   (c == '.' && cur.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    value = Limit(text);
    Sync();
}

void InputField::SetText(const std::string& text) {
    std::string next = Limit(text);
    // Compared after filtering, so input that is cut back to the present text fires nothing. This
    // also stops a handler that sets the same text again from looping.
    if (next == value) return;
    value = next;
    Sync();
    onValueChangedBindings.Dispatch(gameObject, value);
    onValueChanged.Invoke(value);
}

void InputField::Sync() {
    if (Text* t = textComponent.Get()) t->SetText(value);
    if (Graphic* p = placeholder.Get()) p->gameObject->SetActive(value.empty() && !focused);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused = true;
    Select();
    Sync();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the selection is dropped and the events fire: OnDeselect calls this method
    // too, and the check above then returns, so one edit ends once.
    focused = false;
    Sync();
    // Skipped when another object has been selected meanwhile, so that its selection is kept.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject)
        es->SetSelectedGameObject(nullptr);
    onEndEditBindings.Dispatch(gameObject, value);
    onEndEdit.Invoke(value);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::Update() {
    if (!focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // The keys of the frame are gathered in this copy, so several characters typed in one frame
    // cause one change event.
    std::u32string cur = RichText::Decode(value);
    bool end = Input::GetKeyDown(Key::Return);
    bool changed = false;
    if (Input::GetKeyDown(Key::Backspace) && !cur.empty()) {
        cur.pop_back();
        changed = true;
    }
    for (char32_t c : RichText::Decode(Input::inputString())) {
        if (c == '\b') {
            if (!cur.empty()) cur.pop_back();
            changed = true;
        } else if (c == '\n' || c == '\r') {
            end = true;
            // Characters after the line feed are dropped; those before it are still applied below.
            break;
        } else if ((characterLimit <= 0 || static_cast<int>(cur.size()) < characterLimit) &&
                   Accepts(c, cur)) {
            cur.push_back(c);
            changed = true;
        }
    }
    // Stored before the edit ends, so onEndEdit gets the text with this frame's keys.
    if (changed) SetText(RichText::Encode(cur));
    if (end) DeactivateInputField();
}

void InputField::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    Selectable::Deserialize(f, ctx);
    if (f.contains("textComponent")) textComponent = ctx.ResolveComponent<Text>(f, "textComponent");
    if (f.contains("placeholder")) placeholder = ctx.ResolveComponent<Graphic>(f, "placeholder");
    characterLimit = ctx.Int(f, "characterLimit", characterLimit);
    std::string ct = ctx.String(f, "contentType", "");
    if (ct == "Standard")
        contentType = ContentType::Standard;
    else if (ct == "IntegerNumber")
        contentType = ContentType::IntegerNumber;
    else if (ct == "DecimalNumber")
        contentType = ContentType::DecimalNumber;
    else if (ct == "Alphanumeric")
        contentType = ContentType::Alphanumeric;
    else if (!ct.empty())
        ctx.Error("contentType", "unknown content type \"" + ct + "\"");
    // Read after characterLimit and contentType because Limit uses both. No change event fires
    // here, and Start brings the label up to date.
    value = Limit(ctx.String(f, "text", value));
    onValueChangedBindings.Read(f, "onValueChanged", ctx);
    onEndEditBindings.Read(f, "onEndEdit", ctx);
}

}  // namespace engine
