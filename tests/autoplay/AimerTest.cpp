// The autoplay bot's aimer on the shipped levels: whatever frame the bot
// starts aiming in, the aim it is given wins when played the way the bot
// plays it (the finger up until the frame it aims in, then held one frame at
// a time up to the release frame).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App_61.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "events/EventMgr.h"
#include "gameplay/LevelChecker.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/LevelRig.h"
#include "gameplay/MainManager.h"
#include "platform/headless/AutoplayAimer.h"

namespace fs = std::filesystem;

namespace {

class AimerTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> e;
    LevelRig rig;
    int total = 0, loop = 0;

    void SetUp() override {
        engine::Paths::SetContentRoot(fs::path(SLOTDRIFT_SOURCE_DIR) / "content");
        engine::Resources::ClearCache();
        engine::PlayerPrefs::DeleteAll();
        EventMgr::ResetForTests();
        LevelHooks::ResetForTests();
        LevelHooks::isForecOpen = false;
        MainManager::ResetForNewEngine();
        MainManager::GameState = GameState::Start;
        std::string error;
        ASSERT_TRUE(LevelRig::ReadSceneSettings(total, loop, error)) << error;
        e = std::make_unique<engine::Engine>();
        App_61::gameData = std::make_shared<GameData>();
        ASSERT_TRUE(rig.Build(total, loop));
    }
    void TearDown() override {
        e->ClearScene();
        App_61::Reset();
        EventMgr::ResetForTests();
        LevelHooks::ResetForTests();
        MainManager::ResetForNewEngine();
        e.reset();
    }
};

// The first frame the bot can release a fresh level in; from any later one
// it restarts a level that has no winning moment left.
constexpr int kFirstAimFrame = 17;

// For every level, release windows that open at several moments of its
// longest cycle and at every physics phase: the aim found wins when played
// again frame by frame after other plays, or, when none is left from that
// frame, a restarted level gives one that does.
// Levels in blocks of five, so that the blocks run side by side.
class AimerBlockTest : public AimerTest, public ::testing::WithParamInterface<int> {};

TEST_P(AimerBlockTest, EveryLevelIsWonFromAnyStartFrame) {
    LevelChecker checker(rig);
    LevelChecker replay(rig);
    int restarts = 0;
    const int first = GetParam() * 5;
    if (first >= total) GTEST_SKIP() << "the levels end at " << total;
    for (int level = first; level < std::min(total, first + 5); ++level) {
        rig.manager->isRetry = true;
        rig.manager->CreateLevel(level);
        engine::Engine::Get().Tick(1 / 60.f);
        const float cycle = checker.LongestCycle();
        std::vector<float> offsets{0, 0.13f, 0.37f, 0.71f};
        if (cycle > 1) offsets.push_back(cycle * 0.45f);
        for (size_t i = 0; i < offsets.size(); ++i) {
            // Phases in steps of a sixtieth's remainder, spread over the cases.
            const float phase = static_cast<float>((level + i) % 6) / 300.f;
            const int earliest = kFirstAimFrame + static_cast<int>(offsets[i] * 60);
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", aiming from frame " +
                         std::to_string(earliest) + ", phase " + std::to_string(phase));
            auto aim = AutoplayAimer::Search(rig, checker, level, earliest, 0, phase);
            const bool restarted = !aim;
            if (!aim) {
                ASSERT_GT(earliest, kFirstAimFrame) << "no aim on a fresh level";
                ++restarts;
                aim = AutoplayAimer::Search(rig, checker, level, kFirstAimFrame, 0, phase);
                ASSERT_TRUE(aim) << "no aim after a restart";
            }
            const int aimedFrom = restarted ? kFirstAimFrame : earliest;
            EXPECT_GE(aim->releaseFrame, aimedFrom);
            // Frame numbers of the bot's are the checker's plus two; the
            // finger goes down in the frame after the one the bot aims in.
            AutoplayAimer::SetFixedStepPhase(phase);
            EXPECT_EQ(replay.RunHeld(level, aim->fingerX, aim->releaseFrame - 2, aimedFrom - 2).outcome,
                      GameState::Success)
                << "finger " << aim->fingerX << ", released in frame " << aim->releaseFrame;
        }
    }
    std::printf("%d cases restarted the level\n", restarts);
}

// Aims found for the frames a bot that waited behind its screens aims in:
// the finger goes down only then, and the car sinks only while it is down,
// so an aim searched with the finger down from the build can crash here
// (level 16 from frame 208 did, in the game as in this replay).
TEST_F(AimerTest, LateAimWinsWithTheFingerDownFromTheAimFrameOnly) {
    LevelChecker checker(rig);
    LevelChecker replay(rig);
    struct Case {
        int level, earliest;
        float phase;
    };
    for (const Case& c : {Case{15, 210, 0.f}, Case{15, 210, 2 / 300.f}, Case{51, 340, 1 / 300.f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level + 1) + " from frame " + std::to_string(c.earliest));
        auto aim = AutoplayAimer::Search(rig, checker, c.level, c.earliest, 0, c.phase);
        if (!aim) {
            // None left from here: the bot starts the level again.
            ASSERT_TRUE(AutoplayAimer::Search(rig, checker, c.level, kFirstAimFrame, 0, c.phase));
            continue;
        }
        EXPECT_GE(aim->releaseFrame, c.earliest);
        AutoplayAimer::SetFixedStepPhase(c.phase);
        EXPECT_EQ(replay.RunHeld(c.level, aim->fingerX, aim->releaseFrame - 2, c.earliest - 2).outcome,
                  GameState::Success)
            << "finger " << aim->fingerX << ", released in frame " << aim->releaseFrame;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, AimerBlockTest, ::testing::Range(0, 12));

}  // namespace
