/*
 * SetUp prepares an empty folder and preferences, resets the SDK and then builds the engine; a
 * test moves time on by calling Frames. TearDown resets the SDK while the engine still exists,
 * then drops the engine and deletes the folder.
 */
#pragma once
// A clean SDK per test: its own data folder and preference file, every SDK
// singleton forgotten, an engine with virtual clocks, and a log capture.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/Mgr.h"
#include "sdk/Sdk.h"
#include "sdk/game/SDKManager.h"

class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run in parallel processes out
        // of each other's folder.
        dir = std::filesystem::temp_directory_path() /
              ("sdk_test_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetDataDir(dir);
        engine::PlayerPrefs::Store().Open(dir / "prefs.json");
        engine::PlayerPrefs::DeleteAll();
        engine::Log::SetConsoleEnabled(false);
        SDKManager::ResetForTests();
        SDKManager::startCrashReporter = false;
        Mgr::platform = SdkPlatform::Desktop;
        engine = std::make_unique<engine::Engine>();
        engine->wallClock.SetUtcMillis(1'700'000'000'000);
    }
    void TearDown() override {
        SDKManager::ResetForTests();
        engine.reset();
        Mgr::platform = SdkPlatform::Desktop;
        std::filesystem::remove_all(dir);
    }
    // Work queued from host threads runs inside these ticks, so a test calls this after a report
    // and before its checks.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Tick(1 / 60.f);
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
};
