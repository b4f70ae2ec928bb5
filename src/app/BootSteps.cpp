#include "app/BootSteps.h"

#include "app/App_61.h"
#include "app/BaseScene_61.h"
#include "assets/PoolManage_61.h"
#include "audio/AudioManage_61.h"
#include "engine/core/Log.h"
#include "ui/UIManager.h"

#include "app/GameData.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage_61.h"
#include "engine/tween/TweenManager.h"
#include "localization/Localization.h"
#include "sdk/game/SDKManager.h"

// The one place where the application core reaches up into the subsystems
// it starts (audio, pools, the economy's tables and switches, localization,
// the screen manager, the SDK): App_61 and BaseScene_61 fix the order, and
// each step forwards to the subsystem that owns it, which keeps the rest of
// app free of their headers. Every subsystem is part of the build; a step
// whose scene part is missing (no UIManager) logs it and returns.

namespace BootSteps {
std::shared_ptr<AudioManage_61> BuildAudio() {
    // The main source sits on the scene root.
    ::BaseScene_61* scene = App_61::BaseScene_61;
    return std::make_shared<AudioManage_61>(scene ? scene->gameObject : nullptr);
}
std::shared_ptr<PoolManage_61> BuildPools() {
    return std::make_shared<PoolManage_61>();
}
void LoadEconomyConfig() {
    // Records built from now on start their level redeem at the economy's
    // setting; the record loaded just before used the same default of 300.
    GameData::startTiXianLevel = WZManage_61::diamond_maxLevel;
    MyUIJson::Init();
}
void ReserveTweens() {
    engine::TweenManager::Get().SetTweensCapacity(500, 50);
}
void InitLocalization() {
    Localization::Init();
}
void InitDebugConfig() {
    WZManage_61::InitDebugConfig();
}
void OpenLoadingScreen() {
    if (UIManager* ui = UIManager::Instance())
        ui->OpenUI(EUITYPE::UILoading_61);
    else
        engine::Log::Error("boot: no UIManager in the scene, the loading screen is not opened");
}
void OpenEffectLayer() {
    if (UIManager* ui = UIManager::Instance())
        ui->OpenUI(EUITYPE::UIEffect_61);
    else
        engine::Log::Error("boot: no UIManager in the scene, the effect layer is not opened");
}
void InitEconomyTables() {
    WZManage_61::Init();
}
void StartSdk() {
    SDKManager::OnGameInit();
}
}  // namespace BootSteps
