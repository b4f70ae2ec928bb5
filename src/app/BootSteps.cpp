#include "app/BootSteps.h"

#include "engine/tween/TweenManager.h"
#include "sdk/game/SDKManager.h"

// Each step forwards to the subsystem that owns it. Subsystems that are not
// part of this build yet leave their step without effect.

namespace BootSteps {
std::shared_ptr<AudioManage_61> BuildAudio() {
    return nullptr;
}
std::shared_ptr<PoolManage_61> BuildPools() {
    return nullptr;
}
void LoadEconomyConfig() {}
void ReserveTweens() { engine::TweenManager::Get().SetTweensCapacity(500, 50); }
void InitLocalization() {}
void InitDebugConfig() {}
void OpenLoadingScreen() {}
void OpenEffectLayer() {}
void InitEconomyTables() {}
void StartSdk() { SDKManager::OnGameInit(); }
}  // namespace BootSteps
