#pragma once
// The skin-piece rules pop-up: one text and a close button.
//   { "type": "UISkinRules_61", "contentText": "@Panel/Text" }

#include <string>

#include "engine/canvas/Text.h"
#include "ui/UIBaseAni_61.h"

class UISkinRules_61 : public UIBaseAni_61 {
public:
    engine::Ref<engine::Text> contentText;

    static const std::string SkinRulesKey;

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
