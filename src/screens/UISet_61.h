#pragma once
// The settings pop-up, opened from the top bar and the game HUD: sound, music
// and vibration switches and the legal and contact links. The game is paused
// for as long as it exists. Each switch button has child 0 = the "on" look and
// child 1 = the "off" look. Template parts: "soundBtn", "musicBtn", "zdBtn"
// (transforms), plus the animated pop-up's parts.

#include "ui/UIBaseAni_61.h"

class UISet_61 : public UIBaseAni_61 {
public:
    engine::Ref<engine::Transform> soundBtn;
    engine::Ref<engine::Transform> musicBtn;
    engine::Ref<engine::Transform> zdBtn;

    void OnEnter() override;
    void OnExit() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void RefreshBtn();

    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
