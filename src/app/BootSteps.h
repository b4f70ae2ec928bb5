#pragma once
// The boot calls into subsystems that the application core only sequences.
// Each one forwards to its subsystem; the order they run in is App_61's and
// BaseScene_61's.

#include <memory>

class AudioManage_61;
class PoolManage_61;

namespace BootSteps {
std::shared_ptr<AudioManage_61> BuildAudio();
std::shared_ptr<PoolManage_61> BuildPools();
void LoadEconomyConfig();  // myUISJson.json into the economy's tables
void ReserveTweens();      // room for 500 tweens and 50 sequences
void InitLocalization();   // language tables and the chosen language
void InitDebugConfig();    // DebugConfig.json into the economy's debug switches
void OpenLoadingScreen();  // screen id 1
void OpenEffectLayer();    // screen id 15
void InitEconomyTables();  // first frame: the economy's lookup tables
void StartSdk();           // crash reporting, host bridge, app-open ad
}  // namespace BootSteps
