#pragma once
// The reward of one opened chest: coins, chest diamonds and one piece card per
// chosen game. The pieces are credited as the screen opens; coins and
// diamonds fly into the top bar on "btnClaim", then the cards, then the
// action the screen was opened with runs.
//
//   UIManager::Instance()->OpenUI(EUITYPE::UICongrats_61, engine::Params::Of(engine::Action(after)));

#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Callback.h"
#include "ui/UIBaseAni_61.h"

class UICongrats_61 : public UIBaseAni_61 {
public:
    float addJinBi = 100;
    float addZuanShi = 0;
    engine::Action closCb;

    engine::Ref<engine::Text> jinBiText;
    engine::Ref<engine::Text> zuanShiText;
    engine::Ref<engine::Transform> flyFromP;
    std::vector<engine::Ref<engine::Transform>> arrFlyNode;  // 0: coins, 1: diamonds
    std::vector<engine::Ref<engine::Transform>> arrCard;     // one per chosen game

    // The pieces each card shows (0 for a hidden card), in card order.
    std::vector<float> cardCounts;

    // The grade frame a card switches on: "Type/jinse" (S), "Type/zise" (A),
    // "Type/lanse" (any other).
    static const char* GradeFrame(const std::string& grade);

    void Init(const engine::Params& params) override;
    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void FillCards();
    void SpringOut();
    void Claim(engine::GameObject* button);
    engine::Transform* FlyNode(int i) const;
    bool claimed = false;
};
