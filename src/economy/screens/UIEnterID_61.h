#pragma once
// The player-ID step between a redeem button and the order confirmation. The
// ID only has to be non-empty; it is not stored or sent anywhere.
// Parameters: [0] the game (SkinExchange), [1] isLevel (bool), handed on to
// UIOrderTip_61 unchanged.

#include <string>

#include "economy/UIConfigData.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "ui/UIBaseAni_61.h"

class UIEnterID_61 : public UIBaseAni_61 {
public:
    std::string url = "UIRes/WZRes/UiChooseGame/";
    SkinExchange data;
    bool isLevel = false;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Image> gameImage;

    void Init(const engine::Params& params) override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    static constexpr const char* kEmptyIdTip = "Please enter your Player ID";

private:
    bool submitted = false;
};
