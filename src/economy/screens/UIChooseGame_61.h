#pragma once
// The game choice, shown once at the end of the first loading while the
// reward features are on: the player picks one to three games, the rest is
// filled in by priority, and the welcome pack (UIDiamond_61) follows. Slot i
// stands for game SkinExchangeKeyList[i]; each slot has "name",
// "choose/btnGameType" (with its picked mark "choose/btnGameType/Image"),
// "choose/onChoose" and "choose/liuguang2" (a shine playing "lg01").
// Its entry replaces the pop-up's: no opening animation.

#include <string>
#include <vector>

#include "ui/UIBaseAni_61.h"

class UIChooseGame_61 : public UIBaseAni_61 {
public:
    std::string url = "UIRes/WZRes/UiChooseGame/";
    int needCount = 3;  // the most games one may pick, and how many the choice ends with
    std::vector<bool> arrHasChoose;
    std::vector<engine::Ref<engine::Transform>> arrGame;
    engine::Ref<engine::GameObject> btnSunmit;
    engine::Ref<engine::GameObject> btnSunmitGray;
    engine::Ref<engine::Transform> btnContent;  // pulses when a pick changes

    int PickedCount() const;
    bool IsValid() const;
    // The ids the submit stores: the picked games in slot order, then the
    // games of lowest priority not yet in, up to needCount.
    std::vector<int> ChosenIds() const;

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    static constexpr const char* kShineAnimation = "lg01";

private:
    void DrawSlots(bool afterPick);
    void ShowSubmit();
    void QueueShine();
    int GameIdOf(int slot) const;
    bool submitted = false;
};
