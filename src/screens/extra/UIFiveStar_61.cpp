/*
 * Runs a rating pop-up in two stages. OnEnter shows the question with no star lit; the first
 * accepted star press sets hasUse and calls RefreshStar, which lights the stars and swaps the
 * question for either the store button or the feedback button. Those two buttons record
 * hasFiveStar, open their target and close the pop-up. The global GameState is set to Pause on
 * entry and to Start on exit.
 */
#include "screens/extra/UIFiveStar_61.h"

#include "economy/WZManage_61.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/MainManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIEffects.h"

using namespace engine;

namespace {
// Scales up to full size in half a second, overshooting slightly before it settles. It starts from
// the present scale, so a caller that wants a pop from nothing sets the scale to zero first.
void GrowIn(Transform* t, float delay = 0) {
    if (t) DOScale(t, 1.0f, 0.5f)->SetEase(Ease::OutBack)->SetDelay(delay);
}
}  // namespace

void UIFiveStar_61::OnEnter() {
    UIBaseAni_61::OnEnter();
    MainManager::GameState = GameState::Pause;
    // With -1 every star goes dark and neither rating branch runs; the calls below then set up the
    // opening view.
    RefreshStar(-1);
    UIEffects::SetActive(whatDoYou, true);
    UIEffects::SetActive(wouldYouLick, false);
    UIEffects::SetActive(btnFeedbackText, false);
    UIEffects::SetActive(btnEvaluateUs, false);
    UIEffects::SetActive(btnFeedback, false);
    if (Transform* close = btnClose.Get()) {
        close->localScale = Vector3::Zero();
        GrowIn(close);
    }
}

void UIFiveStar_61::RefreshStar(int index) {
    for (size_t i = 0; i < arrStar.size(); ++i) {
        GameObject* star = arrStar[i].Get();
        if (!star || star->transform()->childCount() == 0) continue;
        Transform* lit = star->transform()->GetChild(0);
        // Both numbers count from 0, so index 2 lights three stars: 0, 1 and 2.
        const bool on = static_cast<int>(i) <= index;
        lit->gameObject->SetActive(on);
        // The lit stars pop in one after another.
        if (on) {
            lit->localScale = Vector3::Zero();
            // Star i waits i * 0.05 s, so with five stars lit the last begins 0.2 s after the
            // first.
            GrowIn(lit, static_cast<float>(i) * 0.05f);
        }
    }
    // Index 4 is the fifth star. Indexes 0 to 3 lead to feedback, and -1 matches neither branch.
    if (index == 4) {
        UIEffects::SetActive(whatDoYou, false);
        UIEffects::SetActive(wouldYouLick, true);
        UIEffects::SetActive(btnEvaluateUs, true);
    } else if (index >= 0) {
        UIEffects::SetActive(whatDoYou, false);
        UIEffects::SetActive(btnFeedbackText, true);
        UIEffects::SetActive(btnFeedback, true);
        GrowIn(btnClose.Get());
    }
}

void UIFiveStar_61::MyClick(const std::string& btnTag, GameObject* obj) {
    if (btnTag == "starGray") {
        if (hasUse) return;
        int index = -1;
        // The stars share one tag, so the pressed one is found by comparing objects.
        for (size_t i = 0; i < arrStar.size(); ++i)
            if (arrStar[i].Get() == obj) index = static_cast<int>(i);
        if (index < 0) {
            Log::Error("UIFiveStar_61: the pressed star is not one of arrStar");
            return;
        }
        // Set only after the star was found, so a press that matches no star does not use up the
        // one choice.
        hasUse = true;
        RefreshStar(index);
        return;
    }
    if (btnTag == "btnEvaluateUs") {
        WZManage_61::Data().hasFiveStar = true;
        SDKManager::Jump2GpMark();
        CloseAni(nullptr);
        return;
    }
    if (btnTag == "btnfeedback") {
        WZManage_61::Data().hasFiveStar = true;
        SDKManager::Jump2Email("");
        CloseAni(nullptr);
        return;
    }
    if (btnTag == "btnClose") {
        CloseAni(nullptr);
        return;
    }
    UIBaseAni_61::MyClick(btnTag, obj);
}

void UIFiveStar_61::OnExit() {
    UIBaseAni_61::OnExit();
    MainManager::GameState = GameState::Start;
}

void UIFiveStar_61::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(f, ctx);
    // Emptied first, since the loop appends and a second load would otherwise double the stars.
    arrStar.clear();
    if (auto it = f.find("arrStar"); it != f.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            std::string item = "arrStar/" + std::to_string(i);
            // ResolveObject looks a reference up by field name, so each list entry is wrapped in
            // an object with one field, such as "arrStar/2" for the third star.
            nlohmann::json one = {{item, (*it)[i]}};
            arrStar.emplace_back(ctx.ResolveObject(one, item));
        }
    } else if (it != f.end()) {
        // A field that is present but not a list is reported; a missing one simply leaves arrStar
        // empty.
        ctx.Error("arrStar", "expected a list of references");
    }
    whatDoYou = ctx.ResolveObject(f, "whatDoYou");
    wouldYouLick = ctx.ResolveObject(f, "wouldYouLick");
    btnEvaluateUs = ctx.ResolveObject(f, "btnEvaluateUs");
    btnFeedback = ctx.ResolveObject(f, "btnFeedback");
    btnFeedbackText = ctx.ResolveObject(f, "btnFeedbackText");
    btnClose = ctx.ResolveComponent<Transform>(f, "btnClose");
}
