#pragma once
// The order confirmation, the last step of a redeem: it shows the pack, the
// 24-hour window and how many videos activate the order. Both of its buttons
// confirm: the redeem is paid, the order is created and the redeem list
// redrawn. Parameters: [0] the game (SkinExchange), [1] isLevel (bool).

#include <string>

#include "economy/UIConfigData.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/UIBaseAni_61.h"

class UIOrderTip_61 : public UIBaseAni_61 {
public:
    std::string url = "UIRes/WZRes/money/";
    std::string tiXianUrl = "UIRes/WZRes/tiXian/";
    SkinExchange data;
    bool isLevel = false;
    engine::Ref<engine::Image> moneyIcon;
    engine::Ref<engine::Text> willGetText;
    engine::Ref<engine::Text> orderTime;
    engine::Ref<engine::Text> ordetTip;
    engine::Ref<engine::Image> gameImg;

    void Init(const engine::Params& params) override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    static constexpr const char* kOrderTip = "YOU MUST WATCH 50 VIDEOS TO ACTIVATE ORDER.";

private:
    void Confirm();
    bool confirmed = false;
};
