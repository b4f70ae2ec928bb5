/*
 * Runs the failure screen, from marking the level as a retry to rebuilding it after the button
 * press. OnEnter sets the flag, plays the sound and arms the button; the press hands one action to
 * the ad call, and that action restarts the level and closes the panel. OnExit disarms the button
 * and lets an open HUD show its skip option.
 */
#include "gameplay/RetryPanel.h"

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "engine/resources/TemplateContext.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/MainManager.h"
#include "gameplay/ScreenLookup.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIManager.h"

using namespace engine;

void RetryPanel::OnEnter() {
    UIBase::OnEnter();
    if (MainManager* mm = MainManager::Instance()) mm->isRetry = true;
    if (App_61::AudioManage_61) App_61::AudioManage_61->PlayEffect("fail");
    if (Button* b = retryBtn.Get()) {
        // A panel kept and opened again must not answer one press twice.
        b->onClick.RemoveListener(Action::Bind(this, &RetryPanel::RetryBtnMethod));
        b->onClick.AddListener(Action::Bind(this, &RetryPanel::RetryBtnMethod));
        b->interactable = true;
    }
    SDKManager::OnUIShow(FullAdsType::fail);
}

void RetryPanel::OnExit() {
    UIBase::OnExit();
    if (Button* b = retryBtn.Get()) b->interactable = false;
    if (auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel)) hud->ShowSkip();
}

void RetryPanel::RetryBtnMethod() {
    if (App_61::AudioManage_61) {
        App_61::AudioManage_61->CloseAudio("fail");
        App_61::AudioManage_61->PlayEffect("restart");
    }
    // The action may run after the panel is gone, so it holds a Ref and checks it. The level is
    // still retried then; only the closing is skipped.
    Ref<RetryPanel> self(this);
    Action retry([self] {
        if (MainManager* mm = MainManager::Instance()) mm->RetryLevel();
        if (RetryPanel* p = self.Get())
            if (UIManager* ui = UIManager::Instance()) ui->CloseUI(p);
    });
    // The same action is passed for both callbacks, so the two outcomes lead to the same retry.
    SDKManager::OnAdClick(FullAdsType::fail, retry, retry);
}

void RetryPanel::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    UIBase::Deserialize(fields, ctx);
    retryBtn = ctx.ResolveComponent<Button>(fields, "retryBtn");
}
