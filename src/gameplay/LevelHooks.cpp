/*
 * Passes the level flow's start and end on to the functions plugged into the static slots, and
 * runs a plain flow where a slot is empty. The slots are looked up at the time of the call, so
 * plugging one in counts from the next call on. LevelStartScreens is the default start step and
 * can also be called by a plugged-in one.
 */
#include "gameplay/LevelHooks.h"

#include "app/App_61.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "events/EventMgr.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/MainManager.h"
#include "gameplay/ScreenLookup.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIManager.h"

// The first source that exists decides. A forced false ends the search as well, because the
// optional is tested for holding a value, not for being true.
bool LevelHooks::wzIsOpen() {
    if (isForecOpen) return *isForecOpen;
    if (economyIsOpen) return economyIsOpen();
    if (SDKManager::IsFunOpen()) return true;
    return debugWzForceOpen;
}

void LevelHooks::OnGameStar() {
    if (economyGameStar)
        economyGameStar();
    else
        LevelStartScreens();
}

void LevelHooks::LevelStartScreens() {
    if (topBarRefreshProgress && ScreenLookup::OpenBase(EUITYPE::UIGameTop_61)) topBarRefreshProgress();
    auto afterScale = [] {
        if (auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel)) hud->ShowSkip();
        if (!engine::PlayerPrefs::HasKey("HasH")) EventMgr::EmitEvent("SHOWHAND");
    };
    // With no manager there is nothing to scale, so the HUD step runs at once instead of on the
    // tween's completion.
    MainManager* mm = MainManager::Instance();
    if (!mm) {
        afterScale();
        return;
    }
    engine::DOScale(mm->transform(), 1.0f, 0.2f)->OnComplete(afterScale);
}

void LevelHooks::OnGameOver(engine::Action closeCb, bool isShowBonus) {
    if (economyGameOver) {
        economyGameOver(closeCb, isShowBonus);
        return;
    }
    engine::Log::Error("LevelHooks.OnGameOver: no end-of-level step installed; the level just advances");
    if (App_61::gameData) App_61::gameData->level += 1;
    closeCb();
}

void LevelHooks::ResetForTests() {
    isForecOpen.reset();
    debugWzForceOpen = false;
    topBarRefreshProgress = nullptr;
    topBarBoxProgress = nullptr;
    economyIsOpen = nullptr;
    economyGameStar = nullptr;
    economyGameOver = nullptr;
}
