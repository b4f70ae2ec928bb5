/*
 * Builds the shared state the economy tests run on and takes it down again. SetUp points the data
 * directory and the preference store at a private folder, then puts the engine, the player record
 * and the configuration in place, in that order. The economy is reached through static classes, so
 * whatever a test changes there would carry into the next one if SetUp and TearDown did not reset
 * it. Tests change state through data() and LocalSdk(), call WZManage_61 directly, and can read
 * back what was sent for tracking through tracked() and TrackedNames().
 */
#pragma once
// A clean economy per test: an engine with virtual clocks at a fixed local
// time, a fresh player record in the registry, a small valid configuration
// (or the shipped one), the lookup tables built, and the SDK on its local
// bridge so ad counts can be set.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App_61.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage_61.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/LocalProxy.h"
#include "sdk/Mgr.h"
#include "sdk/SdkAb.h"
#include "sdk/game/SDKManager.h"

// Three games; game 2 has only two items. Grade S completes at 100 and every
// reward gives exactly 0.1 pieces, so piece arithmetic is deterministic.
inline const char* kSmallConfig = R"({
  "SkinExchange": {
    "1": {"id": 1, "CNName": "Game One", "duiRat": 500, "priority": 3},
    "2": {"id": 2, "CNName": "Game Two", "duiRat": 800, "priority": 1},
    "3": {"id": 3, "CNName": "Game Three", "duiRat": 900, "priority": 2}
  },
  "SkinExchangeKeyList": [1, 2, 3],
  "SkinExchangeChild": {
    "One S": {"title": "One S", "type": 1, "grade": "S", "content": "d"},
    "One A": {"title": "One A", "type": 1, "grade": "A"},
    "One B": {"title": "One B", "type": 1, "grade": "B"},
    "Two S": {"title": "Two S", "type": 2, "grade": "S"},
    "Two B": {"title": "Two B", "type": 2, "grade": "B"},
    "Three A": {"title": "Three A", "type": 3, "grade": "A"},
    "Three B": {"title": "Three B", "type": 3, "grade": "B"}
  },
  "SkinWeight": {
    "0,0.6": {"rat": "0,0.6", "arr_int": [1, 1], "arr2_int": [1, 1], "arr3_int": [1, 1]},
    "0.6,0.7": {"rat": "0.6,0.7", "arr_int": [1, 1], "arr2_int": [1, 1], "arr3_int": [1, 1]},
    "0.7,0.8": {"rat": "0.7,0.8", "arr_int": [1, 1], "arr2_int": [1, 1], "arr3_int": [1, 1]},
    "0.8,0.9": {"rat": "0.8,0.9", "arr_int": [1, 1], "arr2_int": [1, 1], "arr3_int": [1, 1]},
    "0.9,0.95": {"rat": "0.9,0.95", "arr_int": [1, 1], "arr2_int": [1, 1], "arr3_int": [1, 1]},
    "0.95,0.999": {"rat": "0.95,0.999", "arr_int": [1, 1], "arr2_int": [1, 1], "arr3_int": [1, 1]},
    "0.999,1": {"rat": "0.999,1", "arr_int": [1, 1], "arr2_int": [1, 1], "arr3_int": [1, 1]}
  },
  "SkinProductionWeight": {
    "S": {"grade": "S", "arrRang": "0,100", "arrProduce": "0.1", "arr_string": ["1"]},
    "A": {"grade": "A", "arrRang": "0,40,75", "arrProduce": "0.5,1", "arr_string": ["1,1", "1,0"]},
    "B": {"grade": "B", "arrRang": "0,50", "arrProduce": "1,2", "arr_string": ["3,1"]}
  },
  "queue": {"0": {"day": 0, "queue1": 9980}, "1": {"day": 1, "queue1": 9000}},
  "queueKeyList": [0, 1],
  "language": {"DIAMONDS": {"English": "DIAMONDS", "Spanish": "DIAMANTES"}}
})";

class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep parallel runs and neighbouring tests out
        // of each other's folders.
        dir = std::filesystem::temp_directory_path() / ("economy_test_" + std::to_string(::getpid()) + "_" +
                                                        info->test_suite_name() + "_" + info->name());
        // Process ids get reused, so a folder left by an aborted run could otherwise be picked up
        // here.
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
        // With the offset pinned to zero, local dates come out the same whatever time zone the
        // machine is in.
        engine->wallClock.SetFixedUtcOffsetMinutes(0);
        engine->wallClock.SetLocalNow(engine::DateTime::FromCivil(2024, 3, 15, 9, 0, 0));
        App_61::gameData = std::make_shared<GameData>();
        WZManage_61::ResetForTests();
        // Hooked up after the reset, so the reset cannot undo it.
        WZManage_61::trackSender = &RecordTrack;
        // The list is static and outlives each fixture object, so entries of the previous test
        // have to be dropped here.
        tracked().clear();
        LoadConfig(kSmallConfig);
    }
    void TearDown() override {
        // Statics are reset first, then the record and the engine go, and the folder is deleted
        // last, once the engine is gone.
        WZManage_61::ResetForTests();
        SDKManager::ResetForTests();
        App_61::gameData.reset();
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    // Returns void because ASSERT_TRUE needs it. On a rejected text it leaves before Init, so the
    // lookup tables are never built from a failed load; the message shows the first recorded
    // problem, if there is one.
    void LoadConfig(const std::string& text) {
        ASSERT_TRUE(MyUIJson::LoadFromText(text, "fixture"))
            << (MyUIJson::problems.empty() ? std::string() : MyUIJson::problems.front().Text());
        WZManage_61::Init();
    }
    // The SDK on its local bridge, whose ad counters the test sets.
    LocalProxy& LocalSdk() {
        // The bridge is created only when none exists, so repeated calls in one test reach the
        // same counters. After SDKManager::ResetForTests the next call starts a new one.
        if (!Mgr::Instance().RealBridge()) SDKManager::OnGameInit();
        auto* proxy = dynamic_cast<LocalProxy*>(Mgr::Instance().RealBridge());
        EXPECT_NE(proxy, nullptr);
        return *proxy;
    }
    // The reference is good until TearDown releases the record.
    GameData& data() { return *App_61::gameData; }

    struct Sent {
        std::string name, value1, value2;
    };
    // A function-local static, because RecordTrack is installed as a plain function and has no
    // fixture object to write to.
    static std::vector<Sent>& tracked() {
        static std::vector<Sent> list;
        return list;
    }
    static void RecordTrack(const std::string& name, const SdkValue& v1, const SdkValue& v2,
                            const TrackParams&) {
        // A dash marks a value that was not given, which keeps it apart from one given as empty
        // text.
        tracked().push_back({name, v1.has ? v1.text : "-", v2.has ? v2.text : "-"});
    }
    static std::vector<std::string> TrackedNames() {
        std::vector<std::string> names;
        for (auto& s : tracked()) names.push_back(s.name);
        return names;
    }

    std::filesystem::path dir;
    // Held by pointer so that SetUp can build it after the paths are set. The member shares its
    // name with the namespace, but engine:: still finds the namespace, since lookup before ::
    // skips variables.
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
};
