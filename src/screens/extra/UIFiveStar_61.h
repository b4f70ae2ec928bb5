#pragma once
// The rating request: five stars; a full rating leads to the store's rating
// page, a lower one to e-mail feedback. Only the first star press counts.
// Either way out sets the record's hasFiveStar, which stops later requests;
// closing with "btnClose" does not. The game is paused while it is open.
//   { "type": "UIFiveStar_61", "arrStar": ["@Panel/Stars/0", ...], "whatDoYou": "@Panel/Question",
//     "wouldYouLick": "@Panel/Thanks", "btnEvaluateUs": "@Panel/btnEvaluateUs",
//     "btnFeedback": "@Panel/btnfeedback", "btnFeedbackText": "@Panel/FeedbackText",
//     "btnClose": "@Panel/btnClose" }
// Every star is a button named "starGray" whose child 0 is the lit star.

#include <vector>

#include "ui/UIBaseAni_61.h"

class UIFiveStar_61 : public UIBaseAni_61 {
public:
    std::vector<engine::Ref<engine::GameObject>> arrStar;
    engine::Ref<engine::GameObject> whatDoYou;     // the question before rating
    engine::Ref<engine::GameObject> wouldYouLick;  // shown after five stars
    engine::Ref<engine::GameObject> btnEvaluateUs;
    engine::Ref<engine::GameObject> btnFeedback;
    engine::Ref<engine::GameObject> btnFeedbackText;
    engine::Ref<engine::Transform> btnClose;
    bool hasUse = false;  // a star has been chosen

    void OnEnter() override;
    void OnExit() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    // Lights stars 0 … index (−1: none) and shows what follows that rating.
    void RefreshStar(int index);

    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
