/*
 * Shows the balances and the level progress, and links the bar to the economy and level code
 * through function slots. The refresh and progress slots look the bar up through Shown on each
 * call, so they hold no pointer to a bar that may have closed. OnEnter brings labels and fill up
 * to date and starts the showcase, which keeps going by scheduling its own next turn. Deserialize
 * must have resolved the template parts before that; a missing label, image or showcase button is
 * skipped.
 */
#include "screens/UIGameTop_61.h"

#include <algorithm>

#include "app/App_61.h"
#include "economy/WZManage_61.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/LevelHooks.h"
#include "ui/UIManager.h"

void UIGameTop_61::OnEnter() {
    UIBase::OnEnter();
    RefreshJinBi();
    // Also here, not only at a level's start: the bar opens after the level is
    // built (and again whenever the remote switch turns the features on).
    RefreshProgress();
    aniIndex = 0;
    PlayShowcase();
    ShiPeiNotchScreen(topNode.Get());
}

void UIGameTop_61::RefreshJinBi() {
    GameData* d = App_61::gameData.get();
    if (!d) return;
    if (engine::Text* t = jinBi.Get()) t->SetText(WZManage_61::GetJinBiStr(d->jinBi));
    if (engine::Text* t = zuanShi.Get()) t->SetText(WZManage_61::GetDiamondStr());
}

void UIGameTop_61::RefreshProgress() {
    engine::Image* img = progressImg.Get();
    if (!img) return;
    // A fill still running from BoxProgressAnction would overwrite the value set below on its next
    // step. Level 4 gives 1/3, level 5 gives 2/3 and level 6 starts again at 0.
    engine::DOTween::Kill(img);
    img->SetFillAmount(static_cast<float>(App_61::PlayerLevel() % 3) / 3.0f);
}

void UIGameTop_61::BoxProgressAnction(engine::Action cb) {
    if (engine::Image* img = progressImg.Get()) {
        // The lucky draw has raised the level: a multiple of 3 means the third
        // level of a round was won, so the bar runs full rather than back to 0.
        const int step = App_61::PlayerLevel() % 3;
        // Level 5 gives step 2 and a fill to 2/3; level 6 gives step 0, so the target is 1 and the
        // chest jumps. RefreshProgress shows that same level 6 as an empty bar.
        const bool chest = step == 0;
        engine::DOTween::Kill(img);
        // Held as a Ref and looked up again when the fill ends, because the icon is optional and
        // may be gone 0.4 s later.
        engine::Ref<engine::Transform> box(boxIcon.Get());
        engine::DOFillAmount(img, chest ? 1.0f : static_cast<float>(step) / 3.0f, 0.4f)
            ->SetTarget(img)
            ->OnComplete([box, chest] {
                engine::Transform* b = box.Get();
                if (!chest || !b) return;
                // Completing an earlier punch first brings the scale to its end value, so the new
                // punch does not start from a half-way size.
                engine::DOKill(b, true);
                engine::DOPunchScale(b, engine::Vector3(0.35f, 0.35f, 0), 0.5f, 6);
            });
    }
    // Outside the image check, so the caller's flow goes on even when there is no progress image.
    if (cb) cb();
}

void UIGameTop_61::EnAbleAllButton() {
    for (engine::Button* b : gameObject->GetComponentsInChildren<engine::Button>(true)) b->SetEnabled(true);
}

void UIGameTop_61::PlayShowcase() {
    const int count = static_cast<int>(arrBtnAni.size());
    // With no buttons nothing is scheduled, which also keeps the modulo below from dividing by
    // zero.
    if (count == 0) return;
    for (int i = 0; i < count; ++i) {
        engine::Transform* t = arrBtnAni[static_cast<size_t>(i)].Get();
        if (!t) continue;
        // Stops the tween of the previous turn, so that two scales never compete for one button.
        engine::DOKill(t);
        // The button whose turn it is waits 0.15 s while the others shrink, then grows for 0.15 s.
        // A missing entry is skipped above but still uses up its turn.
        if (i == aniIndex)
            engine::DOScale(t, 1, ShowcaseScaleTime)
                ->SetEase(engine::Ease::InSine)
                ->SetDelay(ShowcaseScaleTime);
        else
            engine::DOScale(t, 0, ShowcaseScaleTime)->SetEase(engine::Ease::OutSine);
    }
    // A routine of this object: it stops when the bar is closed or switched off.
    SetDelay(
        [this, count] {
            // With three buttons the index runs 0, 1, 2, 0; each turn schedules just one
            // successor.
            aniIndex = (aniIndex + 1) % count;
            PlayShowcase();
        },
        ShowcaseStep);
}

void UIGameTop_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    UIManager* ui = UIManager::Instance();
    if (btnTag == "btnRedeem") {
        if (ui) ui->OpenUI(EUITYPE::UISkinExchange_61);
    } else if (btnTag == "jinbi" || btnTag == "zuanShi" || btnTag == "btnZhuanShi") {
        if (ui) ui->OpenUI(EUITYPE::UIWithdraw_61);
    } else if (btnTag == "btnSet") {
        if (ui) ui->OpenUI(EUITYPE::UISet_61);
    } else {
        UIBase::MyClick(btnTag, obj);
    }
}

UIGameTop_61* UIGameTop_61::Shown() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    auto* top = ui->GetCom<UIGameTop_61>(EUITYPE::UIGameTop_61);
    // An instance alone is not enough: the bar must also stand in the visible list of its own
    // layer.
    if (!top) return nullptr;
    auto visible = ui->VisibleList(top->UILevelType);
    return std::find(visible.begin(), visible.end(), top) != visible.end() ? top : nullptr;
}

void UIGameTop_61::InstallHooks() {
    auto& s = WZManage_61::screens;
    s.openTopBar = [] {
        if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::UIGameTop_61);
    };
    s.closeTopBar = [] {
        if (UIManager* ui = UIManager::Instance()) ui->CloseUI(EUITYPE::UIGameTop_61);
    };
    s.refreshTopBarBalances = [] {
        if (UIGameTop_61* top = Shown()) top->RefreshJinBi();
    };
    // False means the step was not run and remains the caller's to handle; true means it was
    // passed to the bar, which runs it at once.
    s.boxProgressAnction = [](engine::Action step) {
        UIGameTop_61* top = Shown();
        if (!top) return false;
        top->BoxProgressAnction(std::move(step));
        return true;
    };
    LevelHooks::topBarRefreshProgress = [] {
        if (UIGameTop_61* top = Shown()) top->RefreshProgress();
    };
    // Unlike the economy's slot this one returns nothing, so with the bar closed it runs the step
    // itself; otherwise the level flow would stop here.
    LevelHooks::topBarBoxProgress = [](engine::Action step) {
        if (UIGameTop_61* top = Shown())
            top->BoxProgressAnction(std::move(step));
        else if (step)
            step();
    };
}

void UIGameTop_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIBase::Deserialize(fields, ctx);
    jinBi = ctx.ResolveComponent<engine::Text>(fields, "jinBi");
    zuanShi = ctx.ResolveComponent<engine::Text>(fields, "zuanShi");
    zuanShiNode = ctx.ResolveComponent<engine::Transform>(fields, "zuanShiNode");
    jinBiNode = ctx.ResolveComponent<engine::Transform>(fields, "jinBiNode");
    cardNode = ctx.ResolveComponent<engine::Transform>(fields, "cardNode");
    topNode = ctx.ResolveComponent<engine::Transform>(fields, "topNode");
    btnZuanSi = ctx.ResolveComponent<engine::Transform>(fields, "btnZuanSi");
    progressImg = ctx.ResolveComponent<engine::Image>(fields, "progressImg");
    boxIcon = ctx.ResolveComponent<engine::Transform>(fields, "boxIcon");
    // Cleared first, so a repeated call does not list the buttons twice. The order in the template
    // is the order of turns.
    arrBtnAni.clear();
    for (engine::Transform* t : ctx.ResolveComponents<engine::Transform>(fields, "arrBtnAni"))
        arrBtnAni.emplace_back(t);
}
