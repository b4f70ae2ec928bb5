// The top bar over the game: showcase turns, level and chest progress,
// balances, the flight targets and the switch of the reward features.

#include "LaunchFixture.h"
#include "engine/canvas/Image.h"
#include "screens/UIGameTop_61.h"

namespace screens_test {
namespace {

class TopBarTest : public LaunchTest {
protected:
    UIGameTop_61* Top() { return Screen<UIGameTop_61>(EUITYPE::UIGameTop_61); }
    // Index of the one showcase button at full size, or -1 when not exactly one is.
    int ShownShowcase() {
        int shown = -1;
        for (size_t i = 0; i < Top()->arrBtnAni.size(); ++i) {
            const float s = Top()->arrBtnAni[i]->localScale.x;
            if (s > 0.99f) {
                if (shown >= 0) return -1;
                shown = static_cast<int>(i);
            } else if (s > 0.01f) {
                return -1;
            }
        }
        return shown;
    }
};

TEST_F(TopBarTest, ShowcaseButtonsTakeTurnsEveryThreeSeconds) {
    LaunchReturningPlayer();
    ASSERT_NE(Top(), nullptr);
    ASSERT_EQ(Top()->arrBtnAni.size(), 3u);
    // The bar opened during the frame the game was entered.
    Run(0.35f);
    EXPECT_EQ(ShownShowcase(), 0);
    for (int expected : {1, 2, 0, 1}) {
        Run(3.0f);
        EXPECT_EQ(ShownShowcase(), expected);
    }
}

TEST_F(TopBarTest, ProgressFollowsTheLevelAndFillsUpForAChest) {
    LaunchReturningPlayer();
    UIGameTop_61* top = Top();
    ASSERT_NE(top, nullptr);
    engine::Image* bar = top->progressImg.Get();
    ASSERT_NE(bar, nullptr);

    for (auto [level, fill] : {std::pair{0, 0.0f}, {4, 1 / 3.0f}, {5, 2 / 3.0f}, {6, 0.0f}}) {
        Record().level = level;
        top->RefreshProgress();
        EXPECT_NEAR(bar->fillAmount(), fill, 1e-5f) << "level " << level;
    }

    // The lucky draw has raised the level when the chest step runs: the step
    // goes on at once while the bar runs on, full after the third level.
    for (auto [level, fill] : {std::pair{4, 1 / 3.0f}, {5, 2 / 3.0f}, {6, 1.0f}}) {
        Record().level = level;
        bool ran = false;
        top->BoxProgressAnction([&ran] { ran = true; });
        EXPECT_TRUE(ran);
        Run(0.6f);
        EXPECT_NEAR(bar->fillAmount(), fill, 1e-5f) << "level " << level;
    }
    // The chest's jump ends where it started.
    Run(1.0f);
    EXPECT_NEAR(top->boxIcon->localScale.x, 1.0f, 1e-4f);

    // The level flow's hooks reach the bar only while it is shown.
    Record().level = 5;
    LevelHooks::topBarRefreshProgress();
    EXPECT_NEAR(bar->fillAmount(), 2 / 3.0f, 1e-5f);
}

TEST_F(TopBarTest, BalancesAndFlightTargets) {
    LaunchReturningPlayer();
    UIGameTop_61* top = Top();
    ASSERT_NE(top, nullptr);
    Record().jinBi = 1234567;
    Record().zuanShi = 9876.5;
    WZManage_61::RefreshAllDiamondStr();
    EXPECT_EQ(top->jinBi->text(), WZManage_61::GetJinBiStr(1234567));
    EXPECT_EQ(top->zuanShi->text(), WZManage_61::GetDiamondStr());

    EXPECT_EQ(UIEffect_61::FindZuanShiTarget(), top->zuanShiNode.Get());
    EXPECT_EQ(UIEffect_61::FindJinBiTarget(), top->jinBiNode.Get());
    EXPECT_EQ(UIEffect_61::FindCardTarget(), top->cardNode.Get());
    // The diamond button is the one the guide points at.
    EXPECT_EQ(top->btnZuanSi.Get(), top->zuanShiNode.Get());
}

TEST_F(TopBarTest, RemoteSwitchClosesAndReopensTheBar) {
    LaunchReturningPlayer();
    ASSERT_NE(Top(), nullptr);
    WZManage_61::isForecOpen = false;
    WZManage_61::RefreshWZIsOpen();
    Run(0.1f);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(UIEffect_61::FindZuanShiTarget(), nullptr);

    Record().level = 5;
    Record().jinBi = 42;
    WZManage_61::isForecOpen = true;
    WZManage_61::RefreshWZIsOpen();
    ASSERT_NE(Top(), nullptr);
    EXPECT_TRUE(Shown(EUITYPE::UIGameTop_61));
    EXPECT_EQ(Top()->jinBi->text(), WZManage_61::GetJinBiStr(42));
    EXPECT_NEAR(Top()->progressImg->fillAmount(), 2 / 3.0f, 1e-5f);
    Run(0.35f);
    EXPECT_EQ(ShownShowcase(), 0);
}

TEST_F(TopBarTest, ButtonsOpenTheirScreens) {
    LaunchReturningPlayer();
    Run(0.35f);  // showcase button 0 has grown in
    struct Case {
        const char* path;
        EUITYPE opens;
    };
    // The showcase button first, while it is the one shown.
    for (Case c : {Case{"Top/Showcase/Item0/btnZhuanShi", EUITYPE::UIWithdraw_61},
                   Case{"Top/btnSet", EUITYPE::UISet_61}, Case{"Top/zuanShi", EUITYPE::UIWithdraw_61},
                   Case{"Top/jinbi", EUITYPE::UIWithdraw_61}}) {
        SCOPED_TRACE(c.path);
        log.Clear();
        Tap(EUITYPE::UIGameTop_61, c.path);
        Run(0.3f);  // the press animation runs before the handler
        EXPECT_TRUE(Opened(c.opens));
        UI().CloseUI(c.opens);
        Run(1.0f);
    }
}

}  // namespace
}  // namespace screens_test
