#pragma once
// A label that shows the translation of an English key: it takes the
// language's font when it is made, mirrors its alignment for Arabic and
// refreshes whenever the language changes. Template fields: those of "Text"
// plus "key".

#include <string>

#include "engine/canvas/Text.h"

class LocalizationText : public engine::Text {
public:
    std::string key;  // the English text

    const std::string& Key() const { return key; }
    // Stores the key and refreshes the label.
    void SetKey(const std::string& value);
    // Text = the key's translation; left anchors become right ones in Arabic.
    void OnLocalize();

    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    bool listening = false;
};
