#pragma once
// The in-game HUD: level number, hand hint, skip button (paid by a rewarded
// ad), settings button and two test controls (win now, jump to a level).
// Opened once after the first level is built and kept open for the run.

#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "ui/UIBase.h"

class MainGamePanel : public UIBase {
public:
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Button> nextBtn;          // test control: finish the level as won
    engine::Ref<engine::InputField> levelInputF;  // test control: level number to jump to
    engine::Ref<engine::Button> toLevelBtn;       // test control: jump to the typed level
    engine::Ref<engine::Transform> UpNode;        // top strip, moved clear of a notch
    engine::Ref<engine::GameObject> hand;         // the aiming hint
    engine::Ref<engine::RectTransform> btn_Skip;  // hidden at anchored x 1000, shown at 0

    static constexpr float SkipHiddenX = 1000;
    static constexpr float SkipShowDelay = 6;

    void OnEnter() override;
    void OnExit() override;
    void OnResume() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    void SetLevelTxt();
    void ShowHand();
    void ClickMethod();
    void ShowSkip();
    void CloseSkip();
    void PauseSkip();
    void SkipLevel();
    void SkipAction();
    void NextBtnMethod();
    void ToLevelMethod();
    void JumpLevel();
    void Btn_Set();
    void EnAbleAllButton();
    void DisAbleAllButton();

    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void EndLevelAsWon();
    void SlideSkipOut();
    bool subscribed = false;
};
