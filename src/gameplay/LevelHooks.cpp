#include "gameplay/LevelHooks.h"

#include "app/App_61.h"
#include "engine/core/NumberText.h"
#include "engine/core/Params.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "events/EventMgr.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/MainManager.h"
#include "gameplay/ScreenLookup.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIManager.h"

namespace {
int PlayerLevel() {
    return App_61::gameData ? App_61::gameData->level : 0;
}
void TrackLevel(const char* name) {
    SDKManager::Track512Commit(name, engine::DefaultText(static_cast<float>(PlayerLevel() + 1)));
}
}  // namespace

bool LevelHooks::wzIsOpen() {
    if (isForecOpen) return *isForecOpen;
    if (economyIsOpen) return economyIsOpen();
    if (SDKManager::IsFunOpen()) return true;
    return debugWzForceOpen;
}

void LevelHooks::OnGameStar() {
    if (economyGameStar && !isForecOpen) {
        economyGameStar();
        return;
    }
    TrackLevel("game_start");
    LevelStartScreens();
}

void LevelHooks::LevelStartScreens() {
    if (topBarRefreshProgress && ScreenLookup::OpenBase(EUITYPE::UIGameTop_61)) topBarRefreshProgress();
    auto afterScale = [] {
        if (auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel)) hud->ShowSkip();
        if (!engine::PlayerPrefs::HasKey("HasH")) EventMgr::EmitEvent("SHOWHAND");
    };
    MainManager* mm = MainManager::Instance();
    if (!mm) {
        afterScale();
        return;
    }
    engine::DOScale(mm->transform(), 1.0f, 0.2f)->OnComplete(afterScale);
}

void LevelHooks::OnGameOver(engine::Action closeCb, bool isShowBonus) {
    if (economyGameOver && !isForecOpen) {
        economyGameOver(closeCb, isShowBonus);
        return;
    }
    TrackLevel("game_success");
    if (auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel)) hud->CloseSkip();
    if (wzIsOpen()) {
        engine::Action afterDraw([closeCb, isShowBonus] {
            engine::Action choice = closeCb;
            if (isShowBonus)
                choice = engine::Action([closeCb] {
                    if (UIManager* ui = UIManager::Instance())
                        ui->OpenUI(EUITYPE::UIBonus_61, engine::Params::Of(closeCb));
                });
            if (topBarBoxProgress && ScreenLookup::OpenBase(EUITYPE::UIGameTop_61))
                topBarBoxProgress(choice);
            else
                choice();
        });
        if (UIManager* ui = UIManager::Instance())
            ui->OpenUI(EUITYPE::UIDiamondMore_61, engine::Params::Of(afterDraw));
        return;
    }
    SDKManager::OnAdClick(FullAdsType::noGetBox);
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
