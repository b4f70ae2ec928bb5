#pragma once
// A plain success panel with one button to the next level. No flow of the
// game opens it (a win goes through the economy's end-of-level step); it is
// kept for builds without the reward layer's screens.

#include "engine/canvas/Button.h"
#include "ui/UIBase.h"

class SuccessPanel : public UIBase {
public:
    engine::Ref<engine::Button> nextBtn;

    void OnEnter() override;
    void NextBtnMethod();
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
