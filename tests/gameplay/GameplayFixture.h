#pragma once
// A headless gameplay world: virtual time, the shipped content, the level rig
// (UI root, cameras, asset and level managers) and a fresh player record.
// The reward features are switched off unless a test switches them on.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/App_61.h"
#include "audio/AudioMgr.h"
#include "economy/popups/EconomyPopups.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/NullAudioBackend.h"
#include "events/EventMgr.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/LevelRig.h"
#include "gameplay/MainManager.h"
#include "sdk/game/AdsManager.h"
#include "sdk/game/SDKManager.h"

namespace gameplay_test {

class GameplayTest : public ::testing::Test {
protected:
    engine::Engine e;
    engine::LogCapture log;
    LevelRig rig;
    MainManager* mm = nullptr;

    void SetUp() override {
        engine::Paths::SetContentRoot(std::filesystem::path(SLOTDRIFT_SOURCE_DIR) / "content");
        engine::Resources::ClearCache();
        engine::Input::Reset();
        engine::PlayerPrefs::DeleteAll();
        EventMgr::ResetForTests();
        LevelHooks::ResetForTests();
        LevelHooks::isForecOpen = false;
        InstallEconomyPopupHooks();  // the level start and end steps are the economy's
        MainManager::ResetForNewEngine();
        AudioMgr::ResetForNewEngine();
        MainManager::GameState = GameState::Start;
        App_61::gameData = std::make_shared<GameData>();
        SDKManager::ResetForTests();
        AdsManager::Init();  // the ad placements the retry panel asks for
        ASSERT_TRUE(rig.Build(60, 20));
        mm = rig.manager;
    }

    void TearDown() override {
        e.ClearScene();
        App_61::Reset();
        EventMgr::ResetForTests();
        LevelHooks::ResetForTests();
        MainManager::ResetForNewEngine();
        AudioMgr::ResetForNewEngine();
        SDKManager::ResetForTests();
        engine::Input::Reset();
    }

    void Frame() { e.Tick(1 / 60.f); }
    engine::NullAudioBackend& Sounds() { return *engine::AudioModule::Ensure().Null(); }
    void Advance(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Holds the finger at UI x for `seconds`, then lifts it.
    void AimAndRelease(float uiX, float seconds = 0.1f) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int i = 0; i < frames; ++i) {
            rig.Press(uiX);
            Frame();
        }
        rig.Release(uiX);
        Frame();
    }
    // Frames until the state leaves Start/Drifting, or `limit` seconds.
    GameState RunToOutcome(float limit = 6) {
        for (int i = 0; i < limit * 60; ++i) {
            if (MainManager::GameState == GameState::Fail || MainManager::GameState == GameState::Success)
                break;
            Frame();
        }
        return MainManager::GameState;
    }
};

}  // namespace gameplay_test
