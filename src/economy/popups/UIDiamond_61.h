#pragma once
// The welcome pack: 2000 diamonds after the game choice. Claiming flies them
// into the top bar; a player who has not seen the guide gets it next.
//
//   UIManager::Instance()->OpenUI(EUITYPE::UIDiamond_61);

#include <string>

#include "engine/canvas/Text.h"
#include "ui/UIBaseAni_61.h"

class UIDiamond_61 : public UIBaseAni_61 {
public:
    float addCount = 0;
    engine::Ref<engine::Text> zuanShiText;
    engine::Ref<engine::Transform> zuanShiIcon;

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    bool claimed = false;
};
