#pragma once
// The crash panel: opens a second after a crash; its button shows a
// full-screen ad and, whatever the ad does, rebuilds the level as a retry.

#include "engine/canvas/Button.h"
#include "ui/UIBase.h"

class RetryPanel : public UIBase {
public:
    engine::Ref<engine::Button> retryBtn;

    void OnEnter() override;
    void OnExit() override;
    void RetryBtnMethod();
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
