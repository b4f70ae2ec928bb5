// Level 1 played end to end through the real frame loop: a win runs through
// Drifting, Success, the preload and, 2.2 s later, the end-of-level step; a
// crash opens the retry panel a second later, and the retry rebuilds the
// level without the start-of-level step.

#include "GameplayFixture.h"
#include "gameplay/Car.h"
#include "gameplay/PlayController.h"
#include "gameplay/RetryPanel.h"
#include "gameplay/ScreenLookup.h"
#include "ui/UIManager.h"

namespace gameplay_test {
namespace {

constexpr float kWinningAim = 140;  // level 1: the slot sits to the right of the car ahead
constexpr float kStraightAim = 0;   // level 1: the parked car straight ahead

int Tracked(const engine::LogCapture& log, const std::string& event) {
    int n = 0;
    for (auto& entry : log.Entries()) n += entry.text.find("埋点事件:" + event + " ") != std::string::npos;
    return n;
}

TEST_F(GameplayTest, ParkingWinsThenPreloadsAndHandsOverAfterTwoSeconds) {
    mm->CreateLevel(0);
    Frame();
    ASSERT_EQ(mm->currentLevelIndex, 1);
    // Its id, not the pointer: the object is freed once the next level takes over.
    engine::ObjectId firstLevel = mm->_currentLevelObj.Get()->Id();

    AimAndRelease(kWinningAim);
    Frame();
    EXPECT_EQ(MainManager::GameState, GameState::Drifting);

    ASSERT_EQ(RunToOutcome(), GameState::Success);
    EXPECT_EQ(Sounds().PlayCount("Drift"), 1) << "the drift turn is heard once";
    EXPECT_EQ(mm->_nextLevelObj.Get(), nullptr) << "the preload waits for the settle";
    // The car settles (0.5 s), then asks for the next template, made a frame later.
    int frames = 0;
    while (!mm->_nextLevelObj && frames++ < 60) Frame();
    ASSERT_NE(mm->_nextLevelObj.Get(), nullptr);
    EXPECT_FALSE(mm->_nextLevelObj->activeSelf());
    EXPECT_EQ(mm->nextLevelIndex, 2);
    EXPECT_EQ(Sounds().PlayCount("car_goal"), 1);
    engine::GameObject* preloaded = mm->_nextLevelObj.Get();

    Advance(2.0f);
    EXPECT_EQ(App_61::gameData->level, 0) << "the end-of-level step runs 2.2 s after the settle";
    EXPECT_EQ(Tracked(log, "game_success"), 0);
    Advance(0.3f);
    EXPECT_EQ(Tracked(log, "game_success"), 1);
    // With the reward features off the step raises the level and builds it,
    // from the preloaded object.
    EXPECT_EQ(App_61::gameData->level, 1);
    EXPECT_EQ(mm->currentLevelIndex, 2);
    EXPECT_EQ(mm->_currentLevelObj.Get(), preloaded);
    EXPECT_TRUE(preloaded->activeSelf());
    Frame();
    EXPECT_EQ(engine::Object::Lookup(firstLevel), nullptr) << "the won level is gone";
    EXPECT_EQ(MainManager::GameState, GameState::Start);
}

TEST_F(GameplayTest, CrashOpensTheRetryPanelAfterASecondAndRetrySkipsTheStartStep) {
    mm->CreateLevel(0);
    Frame();
    EXPECT_EQ(Tracked(log, "game_start"), 1);

    AimAndRelease(kStraightAim);
    ASSERT_EQ(RunToOutcome(), GameState::Fail);
    EXPECT_EQ(Sounds().PlayCount("car_contact"), 1);
    Advance(0.9f);
    EXPECT_EQ(ScreenLookup::OpenBase(EUITYPE::RetryPanel), nullptr);
    Advance(0.2f);
    auto* panel = ScreenLookup::Open<RetryPanel>(EUITYPE::RetryPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(mm->isRetry);

    int shown = 0;
    EventMgr::StartListening("SHOWHAND", engine::Action([&shown] { ++shown; }));
    panel->RetryBtnMethod();
    for (int i = 0; i < 60 && MainManager::GameState != GameState::Start; ++i) Frame();
    Advance(0.5f);
    EXPECT_EQ(MainManager::GameState, GameState::Start);
    EXPECT_FALSE(mm->isRetry);
    EXPECT_EQ(ScreenLookup::OpenBase(EUITYPE::RetryPanel), nullptr) << "the panel closes with the retry";
    EXPECT_EQ(Tracked(log, "game_start"), 1) << "a retry is not a new start";
    EXPECT_EQ(shown, 0) << "no hand hint on a retry";
    EXPECT_EQ(mm->currentLevelIndex, 1);

    // The next normal build runs the start step again.
    mm->CreateLevel(0);
    Advance(0.5f);
    EXPECT_EQ(Tracked(log, "game_start"), 2);
    EXPECT_EQ(shown, 1);
}

TEST_F(GameplayTest, PressesOutsideStartAreIgnoredAndContactsBeforeLaunchAreHarmless) {
    mm->CreateLevel(0);
    Frame();
    MainManager::GameState = GameState::Pause;
    AimAndRelease(kWinningAim, 0.5f);
    Advance(1);
    EXPECT_EQ(MainManager::GameState, GameState::Pause) << "an overlay is open: no aim, no launch";
    auto* pc = mm->_currentLevelObj->GetComponentInChildren<PlayController>();
    ASSERT_NE(pc, nullptr);
    EXPECT_FALSE(pc->isTouch);

    MainManager::GameState = GameState::Start;
    // Held without lifting: the markers show and the aim is re-announced every frame.
    int clicks = 0;
    EventMgr::StartListening("CLICKEVENT", engine::Action([&clicks] { ++clicks; }));
    for (int i = 0; i < 5; ++i) {
        rig.Press(kWinningAim);
        Frame();
    }
    EXPECT_EQ(clicks, 5);
    EXPECT_TRUE(pc->isTouch);
    int shownMarkers = 0;
    for (auto& m : pc->pointLists) shownMarkers += m && m->activeSelf();
    EXPECT_EQ(shownMarkers, PlayController::MarkerCount);
    EXPECT_EQ(MainManager::GameState, GameState::Start);
}

TEST_F(GameplayTest, APathThatStopsShortOfTheSlotLosesTheLevel) {
    // Level 1, the far right: the hook ends at rest between the parked cars.
    mm->CreateLevel(0);
    Frame();
    AimAndRelease(250);
    ASSERT_EQ(RunToOutcome(), GameState::Fail);
    EXPECT_TRUE(log.Contains("车停在车位外"));
    Advance(1.1f);
    EXPECT_NE(ScreenLookup::OpenBase(EUITYPE::RetryPanel), nullptr);
}

TEST_F(GameplayTest, F5RebuildsTheLevel) {
    mm->CreateLevel(0);
    Frame();
    engine::GameObject* before = mm->_currentLevelObj.Get();
    engine::Input::FeedKey(engine::Key::F5);
    Frame();
    EXPECT_NE(mm->_currentLevelObj.Get(), before);
    EXPECT_EQ(mm->currentLevelIndex, 1);
}

}  // namespace
}  // namespace gameplay_test
