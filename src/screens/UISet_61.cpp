/*
 * Drives a pop-up with three switches and three outside links. Button presses reach MyClick by
 * tag: a switch press calls the audio manager and then RefreshBtn, which redraws the switches from
 * App_61::gameData, so the buttons hold no on/off state of their own. OnEnter and OnExit write the
 * global MainManager::GameState around the pop-up's life.
 */
#include "screens/UISet_61.h"

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "engine/core/Log.h"
#include "engine/resources/TemplateContext.h"
#include "gameplay/MainManager.h"
#include "sdk/game/SDKManager.h"

namespace {
// Child 0 is the "on" look, child 1 the "off" look.
void ShowSwitch(engine::Transform* btn, bool on) {
    if (!btn) return;
    // The two children get opposite states, so one look replaces the other. A button with a single
    // child just shows or hides it.
    if (btn->childCount() > 0) btn->GetChild(0)->gameObject->SetActive(on);
    if (btn->childCount() > 1) btn->GetChild(1)->gameObject->SetActive(!on);
}
}  // namespace

void UISet_61::OnEnter() {
    UIBaseAni_61::OnEnter();
    MainManager::GameState = GameState::Pause;
    RefreshBtn();
}

void UISet_61::OnExit() {
    UIBaseAni_61::OnExit();
    MainManager::GameState = GameState::Start;
}

void UISet_61::RefreshBtn() {
    const GameData* d = App_61::gameData.get();
    // Without game data the switches keep the look they already have.
    if (!d) return;
    ShowSwitch(soundBtn.Get(), d->SoundEnabled);
    ShowSwitch(musicBtn.Get(), d->MusicEnabled);
    ShowSwitch(zdBtn.Get(), d->TapEnabled);
}

void UISet_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    AudioManage_61* audio = App_61::AudioManage_61.get();
    if (btnTag == "btnSound") {
        if (audio) audio->SwitchEffect();
        // The redraw comes after the switch call so that it reads the flags as that call left
        // them.
        RefreshBtn();
    } else if (btnTag == "btnMusick") {
        if (audio) audio->SwitchBgm();
        RefreshBtn();
    } else if (btnTag == "btnZD") {
        if (audio) audio->SwitchTap();
        RefreshBtn();
    } else if (btnTag == "btnPrivacy") {
        engine::Log::Error("btnPrivacy");
        SDKManager::Jump2PrivacyCenter("");
    } else if (btnTag == "btnTerm") {
        engine::Log::Error("btnTerm");
        SDKManager::Jump2TermsUse("");
    } else if (btnTag == "btnContact") {
        engine::Log::Error("btnContact");
        SDKManager::Jump2Email("");
    } else if (btnTag == "btnClose") {
        CloseAni(nullptr);
    } else {
        // Tags not handled above go on to the base pop-up.
        UIBaseAni_61::MyClick(btnTag, obj);
    }
}

void UISet_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(fields, ctx);
    soundBtn = ctx.ResolveComponent<engine::Transform>(fields, "soundBtn");
    musicBtn = ctx.ResolveComponent<engine::Transform>(fields, "musicBtn");
    zdBtn = ctx.ResolveComponent<engine::Transform>(fields, "zdBtn");
}
