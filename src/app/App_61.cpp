/*
 * Holds the shared services as static pointers that are null until Init runs and again after
 * Reset. The save store comes first because the record is taken from it, and the scene pointer is
 * set before the audio step, which reads it to find its game object.
 */
#include "app/App_61.h"

#include "app/BaseScene_61.h"
#include "app/BootSteps.h"
#include "app/GameManagerZL_61.h"
#include "app/LocalManage_61.h"

::BaseScene_61* App_61::BaseScene_61 = nullptr;
std::shared_ptr<::LocalManage_61> App_61::LocalManage_61;
std::shared_ptr<::GameData> App_61::gameData;
std::shared_ptr<::AudioManage_61> App_61::AudioManage_61;
std::shared_ptr<::PoolManage_61> App_61::PoolManage_61;
std::shared_ptr<::GameManagerZL_61> App_61::GameManager;

void App_61::Init(::BaseScene_61* scene) {
    LocalManage_61 = std::make_shared<::LocalManage_61>();
    BaseScene_61 = scene;
    gameData = LocalManage_61->gameData;
    GameManager = std::make_shared<::GameManagerZL_61>();
    AudioManage_61 = BootSteps::BuildAudio();
    PoolManage_61 = BootSteps::BuildPools();
}

int App_61::PlayerLevel() {
    return gameData ? gameData->level : 0;
}

// Drops the services before the record and the save store they were built after.
void App_61::Reset() {
    BaseScene_61 = nullptr;
    GameManager.reset();
    PoolManage_61.reset();
    AudioManage_61.reset();
    gameData.reset();
    LocalManage_61.reset();
}
