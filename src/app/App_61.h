#pragma once
// The static service registry, filled once at boot by the scene root.

#include <memory>

#include "app/GameData.h"

class BaseScene_61;
class LocalManage_61;
class GameManagerZL_61;
class AudioManage_61;
class PoolManage_61;

class App_61 {
public:
    static ::BaseScene_61* BaseScene_61;
    static std::shared_ptr<::LocalManage_61> LocalManage_61;
    static std::shared_ptr<::GameData> gameData;
    static std::shared_ptr<::AudioManage_61> AudioManage_61;
    static std::shared_ptr<::PoolManage_61> PoolManage_61;
    static std::shared_ptr<::GameManagerZL_61> GameManager;

    // Builds the services in their fixed order. Called once by the scene root.
    static void Init(::BaseScene_61* scene);
    // Empties the registry; the engine is torn down between tests and runs.
    static void Reset();
    // The player's level (zero-based): 0 before the game data is loaded.
    static int PlayerLevel();
};
