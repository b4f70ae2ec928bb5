#pragma once
// A one-line text input. A press focuses it; while focused it takes the text
// typed this frame from Input::inputString (backspace "\b" deletes, a line
// feed or Return ends the edit). Losing the focus ends the edit too, which
// fires onEndEdit with the text.

#include <string>

#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/UIEvent.h"
#include "engine/canvas/UIMessage.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // code points; 0 = no limit
    ContentType contentType = ContentType::Standard;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIBindings onValueChangedBindings, onEndEditBindings;

    const std::string& text() const { return value; }
    // Sets the text (cut to the limit) and fires onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override { (void)data; }
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void Start() override { Sync(); }
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    bool Accepts(char32_t c, const std::u32string& current) const;
    std::string Limit(const std::string& text) const;
    void Sync();
    std::string value;
    bool focused = false;
};

}  // namespace engine
