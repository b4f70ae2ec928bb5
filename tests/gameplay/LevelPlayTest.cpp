// Level 1 played end to end through the real frame loop: a win runs through
// Drifting, Success, the preload and, 2.2 s later, the end-of-level step; a
// crash opens the retry panel a second later, and the retry rebuilds the
// level without the start-of-level step.

#include <algorithm>
#include <vector>

#include "GameplayFixture.h"
#include "engine/canvas/InputField.h"
#include "engine/resources/Template.h"
#include "gameplay/Car.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/PlayController.h"
#include "gameplay/RetryPanel.h"
#include "gameplay/ScreenLookup.h"
#include "ui/UIManager.h"

namespace gameplay_test {
namespace {

constexpr float kWinningAim = 100;  // level 1: round the cone ahead into the slot behind it
constexpr float kStraightAim = 0;   // level 1: the cone straight ahead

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

// In the 2.2 s between parking and the end-of-level step, F5 and the HUD's
// level input wait: the win is paid and the next level follows as usual.
TEST_F(GameplayTest, RetryAndLevelJumpWaitWhileTheWinIsHandedOver) {
    UIManager::Instance()->OpenUI(EUITYPE::MainGamePanel);
    Frame();
    mm->CreateLevel(0);
    Frame();
    AimAndRelease(kWinningAim);
    ASSERT_EQ(RunToOutcome(), GameState::Success);
    Advance(1.0f);
    engine::GameObject* parkedLevel = mm->_currentLevelObj.Get();
    engine::Input::FeedKey(engine::Key::F5);
    Frame();
    auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->levelInputF.Get(), nullptr);
    hud->levelInputF->SetText("7");
    hud->ToLevelMethod();
    EXPECT_EQ(mm->_currentLevelObj.Get(), parkedLevel);
    EXPECT_EQ(App_61::gameData->level, 0);
    EXPECT_EQ(MainManager::GameState, GameState::Success);
    Advance(2.0f);
    EXPECT_EQ(Tracked(log, "game_success"), 1) << "the win is paid";
    EXPECT_EQ(App_61::gameData->level, 1);
    EXPECT_EQ(mm->currentLevelIndex, 2);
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
    EXPECT_EQ(shownMarkers, pc->stepCount) << "a marker on every point the car drives through";
    EXPECT_EQ(MainManager::GameState, GameState::Start);
}

// What the arrows show is where the car goes: every marker lies on the path
// the car then drives, and the car comes to rest under the last one.
TEST_F(GameplayTest, TheTrailShowsTheWholeDrive) {
    auto tpl = engine::Template::FromText(R"({ "name": "Open lot", "children": [
        { "name": "PlayController", "components": [ { "type": "PlayController", "lrObj": "Prefabs/Level/Arrow",
            "carObj": "@Car", "v": [0, 0, 0], "stepCount": 40, "timeBeteenStep": 2, "mass": 1, "drag": 0.6 } ] },
        { "name": "Car", "template": "Prefabs/Level/PlayerCar" },
        { "name": "Ground", "transform": { "position": [0, -1, 0] },
          "components": [ { "type": "BoxCollider", "size": [80, 1, 80], "center": [0, 0.5, 0] } ] } ] })",
                                          "open lot");
    ASSERT_NE(tpl, nullptr);
    for (float aim : {-220.0f, 0.0f, 90.0f, 250.0f}) {
        SCOPED_TRACE(aim);
        engine::GameObject* lot = tpl->Instantiate();
        ASSERT_NE(lot, nullptr);
        MainManager::GameState = GameState::Start;
        Frame();
        auto* pc = lot->GetComponentInChildren<PlayController>();
        engine::GameObject* car = lot->FindChild("Car");
        for (int i = 0; i < 3; ++i) {
            rig.Press(aim);
            Frame();
        }
        std::vector<engine::Vector3> shown;
        for (auto& m : pc->pointLists)
            if (m && m->activeSelf())
                shown.push_back(m->transform()->position() - engine::Vector3{0, 1.2f, 0});
        ASSERT_EQ(shown.size(), pc->pointArr.size());
        rig.Release(aim);
        std::vector<engine::Vector3> driven{car->transform()->position()};
        for (int i = 0; i < 240 && MainManager::GameState != GameState::Fail; ++i) {
            Frame();
            driven.push_back(car->transform()->position());
        }
        ASSERT_EQ(MainManager::GameState, GameState::Fail) << "the drive ends at rest on the open lot";
        auto offPath = [&driven](engine::Vector3 p) {
            float best = 1e9f;
            for (size_t i = 1; i < driven.size(); ++i) {
                const engine::Vector3 a = driven[i - 1], b = driven[i];
                const engine::Vector3 ab{b.x - a.x, 0, b.z - a.z};
                const float len2 = ab.x * ab.x + ab.z * ab.z;
                float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / len2 : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                best = std::min(best, std::hypot(p.x - (a.x + ab.x * t), p.z - (a.z + ab.z * t)));
            }
            return best;
        };
        float worst = 0;
        for (const auto& p : shown) worst = std::max(worst, offPath(p));
        EXPECT_LT(worst, 0.3f) << "a marker off the driven path";
        const engine::Vector3 rest = driven.back(), last = shown.back();
        EXPECT_LT(std::hypot(rest.x - last.x, rest.z - last.z), 0.3f)
            << "the car stops under the last marker";
        engine::Object::Destroy(lot);
        Frame();
    }
}

TEST_F(GameplayTest, APathThatStopsShortOfTheSlotLosesTheLevel) {
    // Level 1, well right: the hook comes back to rest short of the slot.
    mm->CreateLevel(0);
    Frame();
    AimAndRelease(150);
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
