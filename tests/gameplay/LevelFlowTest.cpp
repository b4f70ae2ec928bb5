// The level manager's bookkeeping and the HUD's part in it: which template a
// build uses, preloads, the gift cadence, the level label and the level jump.

#include "GameplayFixture.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/ScreenLookup.h"
#include "ui/UIManager.h"

namespace gameplay_test {
namespace {

TEST_F(GameplayTest, BuildsUseTheLoopedTemplateAndAWaitingPreload) {
    mm->CreateLevel(-1);
    ASSERT_NE(mm->_currentLevelObj.Get(), nullptr) << "a negative index builds the first level";
    EXPECT_EQ(mm->_currentLevelObj->name, "Level1");
    EXPECT_TRUE(log.Contains("level -1 does not exist"));

    mm->CreateLevel(65);  // 60 templates looping from the 21st
    EXPECT_EQ(mm->currentLevelIndex, 26);
    ASSERT_NE(mm->_currentLevelObj.Get(), nullptr);
    EXPECT_EQ(mm->_currentLevelObj->name, "Level26");

    // Winning the last template asks for one that does not exist: no preload,
    // no error.
    mm->CreateLevel(59);
    log.Clear();
    mm->WinToLoad();
    Advance(0.1f);
    EXPECT_EQ(mm->nextLevelIndex, 61);
    EXPECT_EQ(mm->_nextLevelObj.Get(), nullptr);
    for (auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;

    // A waiting preload serves only the template it was made for; any other
    // level asked for is built from its own template.
    mm->CreateLevel(3);
    mm->WinToLoad();
    Advance(0.1f);
    engine::GameObject* pre = mm->_nextLevelObj.Get();
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->name, "Level5");
    const engine::ObjectId preId = pre->Id();
    mm->CreateLevel(20);
    EXPECT_NE(mm->_currentLevelObj.Get(), pre);
    EXPECT_EQ(mm->currentLevelIndex, 21);
    EXPECT_EQ(mm->_currentLevelObj->name, "Level21");
    EXPECT_EQ(mm->_nextLevelObj.Get(), nullptr);
    Frame();
    EXPECT_EQ(engine::Object::Lookup(preId), nullptr) << "the unused preload is gone";

    mm->CreateLevel(3);
    mm->WinToLoad();
    Advance(0.1f);
    pre = mm->_nextLevelObj.Get();
    ASSERT_NE(pre, nullptr);
    mm->CreateLevel(4);
    EXPECT_EQ(mm->_currentLevelObj.Get(), pre) << "the level after the win uses its preload";
    EXPECT_TRUE(pre->activeSelf());
}

TEST_F(GameplayTest, GiftCadenceWithTheRewardFeaturesOn) {
    LevelHooks::isForecOpen = true;
    auto offered = [this](int level) {
        App_61::gameData->level = level;
        log.Clear();
        mm->CreateLevel(level);
        Advance(0.2f);
        return log.Contains("UIGift_61");
    };
    EXPECT_FALSE(offered(0)) << "no gift on the first level";
    EXPECT_TRUE(offered(4));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BoxLevel", -1), 4);
    EXPECT_FALSE(offered(5));
    EXPECT_FALSE(offered(6));
    EXPECT_TRUE(offered(7));
    engine::PlayerPrefs::SetInt("Gift_11", 1);
    EXPECT_FALSE(offered(10)) << "that gift was taken";
    EXPECT_TRUE(offered(1)) << "a level below BoxLevel on the 3-step grid";

    LevelHooks::isForecOpen = false;
    EXPECT_FALSE(offered(7)) << "no gifts with the features off";
}

TEST_F(GameplayTest, HudLabelHandHintAndLevelJump) {
    UIManager::Instance()->OpenUI(EUITYPE::MainGamePanel);
    auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel);
    ASSERT_NE(hud, nullptr);
    mm->CreateLevel(0);
    EXPECT_EQ(hud->levelTxt->text(), "LEVEL 1");

    Advance(0.3f);  // the start step's 0.2 s scale, then the hint
    EXPECT_TRUE(hud->hand->activeSelf());
    rig.Press(100);
    Frame();
    EXPECT_FALSE(hud->hand->activeSelf());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("HasH"));
    rig.Release(100);
    Frame();
    mm->CreateLevel(0);
    Advance(0.3f);
    EXPECT_FALSE(hud->hand->activeSelf()) << "seen once, never again";

    struct Case {
        const char* typed;
        int level;  // stored afterwards
    } cases[] = {{"12", 11}, {"abc", 11}, {"", 11}, {"0", 11}, {"-4", 11}, {"2", 1}};
    for (auto c : cases) {
        hud->levelInputF->SetText(c.typed);
        hud->ToLevelMethod();
        EXPECT_EQ(App_61::gameData->level, c.level) << "typed \"" << c.typed << "\"";
    }
    EXPECT_EQ(mm->currentLevelIndex, 2);
    EXPECT_EQ(hud->levelTxt->text(), "LEVEL 2");
}

TEST_F(GameplayTest, SkipButtonSlidesInSixSecondsAfterTheStartUnlessTheCarLeavesFirst) {
    UIManager::Instance()->OpenUI(EUITYPE::MainGamePanel);
    auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel);
    ASSERT_NE(hud, nullptr);
    mm->CreateLevel(0);
    Advance(6.1f);
    EXPECT_GT(hud->btn_Skip->anchoredPosition().x, 100) << "still on its way";
    Advance(1.2f);
    EXPECT_NEAR(hud->btn_Skip->anchoredPosition().x, 0, 1e-3f);
    // Shown, it stands clear of the screen's right edge as the other buttons do.
    engine::Vector3 screen[4], button[4];
    hud->gameObject->transformAs<engine::RectTransform>()->GetWorldCorners(screen);
    hud->btn_Skip->GetWorldCorners(button);
    const float scale = hud->btn_Skip->lossyScale().x;
    EXPECT_NEAR((screen[2].x - button[2].x) / scale, 20, 0.5f);
    EXPECT_NEAR((button[0].y - screen[0].y) / scale, 40, 0.5f);

    // Launching within the 6 s hides it for the run.
    mm->CreateLevel(0);
    Advance(1);
    rig.Press(140);
    Frame();
    rig.Release(140);
    Advance(8);
    EXPECT_NEAR(hud->btn_Skip->anchoredPosition().x, MainGamePanel::SkipHiddenX, 1e-3f);
}

}  // namespace
}  // namespace gameplay_test
