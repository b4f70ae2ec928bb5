#pragma once
// One more piece reward of an item for a rewarded ad, from the claim button of
// an item row. The amount is fixed when the screen opens (it may be 0 for an
// item close to complete; the ad is still offered).
//
//   UIManager::Instance()->OpenUI(EUITYPE::UIMorePieces_61,
//                                 engine::Params::Of(std::string(title), engine::Action(refreshRow)));
//
// Buttons: "btnClaim" (ad, then the pieces), "btnClose".

#include <string>
#include <vector>

#include "economy/UIConfigData.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Callback.h"
#include "ui/UIBaseAni_61.h"

class UIMorePieces_61 : public UIBaseAni_61 {
public:
    SkinExchangeChild data;  // the item
    float willGet = 0;
    engine::Action closeCb;

    engine::Ref<engine::Transform> titleTra;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> antiTitleText;
    engine::Ref<engine::Transform> confirmBtn;
    std::vector<engine::Ref<engine::GameObject>> turnEffect;  // one per grade: S, A, other
    engine::Ref<engine::Image> ShowImg;                       // the piece picture
    engine::Ref<engine::Transform> debrisTra;
    engine::Ref<engine::Text> debrisText;

    static int GradeIndex(const std::string& grade);

    void Init(const engine::Params& params) override;
    void OnEnter() override;
    // The screen's own entrance (title, texts, button, then the pieces).
    void OpenAni(std::function<void()> cb) override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    bool rewarded = false;
};
