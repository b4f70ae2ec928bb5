#pragma once
// The instructions pop-up (opened by the "btnShuoMing" buttons of the redeem
// list and the skin exchange): a long text in a scroll view and a contact
// button. The text cannot be scrolled until the open animation's main button
// has grown in.
//   { "type": "UIInstructions_61", "contentText": "@Panel/Scroll/View/Content/Text",
//     "scroll": "@Panel/Scroll", "doubleBtn": "@Panel/btnContactUs" }

#include <string>

#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "ui/UIBaseAni_61.h"

class UIInstructions_61 : public UIBaseAni_61 {
public:
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::ScrollRect> scroll;

    static const std::string InstructionsKey;

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    // A rules text in the current language: its font, the text of `key`, and
    // a left alignment turned to the right for Arabic.
    static void ShowLanguageText(engine::Text* label, const std::string& key);
};
