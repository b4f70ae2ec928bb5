/*
 * Routes level events, button clicks and a typed level number to MainManager, SDKManager and
 * LevelHooks. Event handlers are registered between OnEnter and OnExit, so other code updates the
 * label and the hint by emitting an event. ShowSkip, PauseSkip and SlideSkipOut share one tween
 * target, the skip button, and kill its running tween first, so the latest call decides where it
 * goes. A skip runs from SkipLevel through the ad callback to SkipAction, which ends the level as
 * won.
 */
#include "gameplay/MainGamePanel.h"

#include <charconv>

#include "app/App_61.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/DOTween.h"
#include "events/EventMgr.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainManager.h"
#include "gameplay/ScreenLookup.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
// Tweens only x; y is read again at each step, so a vertical change made meanwhile survives. The
// target is set because DOTween::Kill(rt) finds the tween by it.
ValueTween<float>* SlideX(RectTransform* rt, float x, float duration) {
    return DOTween::To([rt] { return rt->anchoredPosition().x; },
                       [rt](float v) {
                           rt->SetAnchoredPosition({v, rt->anchoredPosition().y});
                       },
                       x, duration)
        ->SetTarget(rt);
}
}  // namespace

void MainGamePanel::OnEnter() {
    UIBase::OnEnter();
    // A second OnEnter with no OnExit between must not register the handlers again, or one event
    // would run them twice.
    if (!subscribed) {
        EventMgr::StartListening("LEVELTXT", Action::Bind(this, &MainGamePanel::SetLevelTxt));
        EventMgr::StartListening("CLICKEVENT", Action::Bind(this, &MainGamePanel::ClickMethod));
        EventMgr::StartListening("SHOWHAND", Action::Bind(this, &MainGamePanel::ShowHand));
        subscribed = true;
    }
    if (Transform* up = UpNode.Get()) ShiPeiNotchScreen(up);
    if (Button* b = nextBtn.Get()) {
        // OnExit leaves the button listeners in place, so the same binding is removed first to
        // keep one click from running the method twice.
        b->onClick.RemoveListener(Action::Bind(this, &MainGamePanel::NextBtnMethod));
        b->onClick.AddListener(Action::Bind(this, &MainGamePanel::NextBtnMethod));
    }
    if (Button* b = toLevelBtn.Get()) {
        b->onClick.RemoveListener(Action::Bind(this, &MainGamePanel::ToLevelMethod));
        b->onClick.AddListener(Action::Bind(this, &MainGamePanel::ToLevelMethod));
    }
    if (GameObject* h = hand.Get()) h->SetActive(false);
    SetLevelTxt();
}

void MainGamePanel::OnExit() {
    UIBase::OnExit();
    if (subscribed) {
        EventMgr::StopListening("LEVELTXT", Action::Bind(this, &MainGamePanel::SetLevelTxt));
        EventMgr::StopListening("CLICKEVENT", Action::Bind(this, &MainGamePanel::ClickMethod));
        EventMgr::StopListening("SHOWHAND", Action::Bind(this, &MainGamePanel::ShowHand));
        subscribed = false;
    }
}

void MainGamePanel::OnResume() {
    UIBase::OnResume();
    SetLevelTxt();
}

void MainGamePanel::MyClick(const std::string& btnTag, GameObject* obj) {
    if (btnTag == "btn_Skip")
        SkipLevel();
    else if (btnTag == "btn_Set")
        Btn_Set();
    else
        UIBase::MyClick(btnTag, obj);
}

void MainGamePanel::SetLevelTxt() {
    if (Text* t = levelTxt.Get()) t->SetText("LEVEL " + std::to_string(App_61::PlayerLevel() + 1));
}

void MainGamePanel::ShowHand() {
    if (GameObject* h = hand.Get()) h->SetActive(true);
}

// PlayController emits CLICKEVENT for each frame that aims, so this runs repeatedly during one
// hold and must stay harmless to repeat.
void MainGamePanel::ClickMethod() {
    PlayerPrefs::SetInt("HasH", 1);
    if (GameObject* h = hand.Get()) h->SetActive(false);
}

// With a delay of 6 seconds and a slide of 1, the button arrives about 7 seconds after the call,
// and only then is the ad offer reported as shown. Another call starts the delay afresh.
void MainGamePanel::ShowSkip() {
    RectTransform* rt = btn_Skip.Get();
    if (!rt) return;
    DOTween::Kill(rt);
    SlideX(rt, 0, 1)->SetDelay(SkipShowDelay)->OnComplete([] {
        SDKManager::OnUIShow(RewardAdsType::useTool);
    });
}

void MainGamePanel::SlideSkipOut() {
    RectTransform* rt = btn_Skip.Get();
    if (!rt) return;
    DOTween::Kill(rt);
    SlideX(rt, SkipHiddenX, 0.02f);
}

void MainGamePanel::CloseSkip() {
    SlideSkipOut();
}

// Stops the button where it stands and drops a slide still waiting for its delay; showing it later
// takes another ShowSkip.
void MainGamePanel::PauseSkip() {
    if (RectTransform* rt = btn_Skip.Get()) DOTween::Kill(rt);
}

void MainGamePanel::SkipLevel() {
    SDKManager::OnAdClick(RewardAdsType::useTool, Action::Bind(this, &MainGamePanel::SkipAction), nullptr);
}

// The next level is built in the callback, so LevelHooks decides when. The flag is true on every
// third level: zero-based level 2, shown as 3, gives 3 % 3 == 0.
void MainGamePanel::EndLevelAsWon() {
    LevelHooks::OnGameOver(Action([] {
                               if (MainManager* mm = MainManager::Instance()) mm->NextLevel();
                           }),
                           (App_61::PlayerLevel() + 1) % 3 == 0);
}

void MainGamePanel::SkipAction() {
    // PlayController takes the finger only in the Start state, so Pause stops aiming until
    // CreateLevel sets Start again.
    MainManager::GameState = GameState::Pause;
    EndLevelAsWon();
    SlideSkipOut();
}

void MainGamePanel::NextBtnMethod() {
    if (MainManager* mm = MainManager::Instance()) mm->NextLevel();
    EndLevelAsWon();
}

void MainGamePanel::ToLevelMethod() {
    InputField* field = levelInputF.Get();
    if (!field) return;
    const std::string& text = field->text();
    int n = 0;
    // The whole text must be a number that fits an int: "12a" leaves characters over and is
    // ignored. A typed 5 passes and becomes zero-based level 4.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return;
    // Level 0 or below would store a level no build accepts and leave the
    // player stuck on it; such a number is refused.
    if (n < 1) {
        Log::Warning("MainGamePanel: level " + text + " does not exist; levels start at 1");
        return;
    }
    // A parked car's win is still being handed to the end-of-level step,
    // which pays it and moves on; a jump now would drop that win.
    if (MainManager::GameState == GameState::Success) {
        Log::Info("MainGamePanel: level " + text + " waits; the won level is being paid");
        return;
    }
    if (App_61::gameData) App_61::gameData->level = n - 1;
    if (MainManager* mm = MainManager::Instance()) mm->CreateLevel(n - 1);
}

void MainGamePanel::JumpLevel() {
    if (App_61::gameData) App_61::gameData->level += 1;
    if (MainManager* mm = MainManager::Instance()) mm->NextLevel();
}

void MainGamePanel::Btn_Set() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::UISet_61);
}

void MainGamePanel::EnAbleAllButton() {
    ScreenLookup::SetButtonsEnabled(this, true);
}

void MainGamePanel::DisAbleAllButton() {
    ScreenLookup::SetButtonsEnabled(this, false);
}

void MainGamePanel::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    UIBase::Deserialize(fields, ctx);
    levelTxt = ctx.ResolveComponent<Text>(fields, "levelTxt");
    nextBtn = ctx.ResolveComponent<Button>(fields, "nextBtn");
    levelInputF = ctx.ResolveComponent<InputField>(fields, "levelInputF");
    toLevelBtn = ctx.ResolveComponent<Button>(fields, "toLevelBtn");
    UpNode = ctx.ResolveComponent<Transform>(fields, "UpNode");
    hand = ctx.ResolveObject(fields, "hand");
    // The slides need the RectTransform, not the object; while btn_Skip is empty they return
    // early.
    if (GameObject* skip = ctx.ResolveObject(fields, "btn_Skip"))
        btn_Skip = skip->transformAs<RectTransform>();
}
