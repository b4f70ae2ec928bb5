// A new record plays its first three levels with the reward features on: the
// welcome pack, a lucky draw after every win (the first one forced to 10x),
// the chest screen after the third with one free and two ad chests, and the
// tracking all of that sends.

#include <algorithm>
#include <cmath>

#include "PopupFixture.h"
#include "economy/popups/UIBonus_61.h"
#include "economy/popups/UICongrats_61.h"
#include "economy/popups/UIDiamondMore_61.h"
#include "gameplay/LevelChecker.h"
#include "gameplay/MainGamePanel.h"

namespace popups_test {
namespace {

struct Aim {
    float x = 0, hold = 0;
};

class LevelFlowTest : public PopupTest {
protected:
    // A finger position and hold time that win the level, found the way the
    // level checker plays (with the reward features off, so a win is quiet).
    Aim FindWin(int level) {
        LevelChecker checker(rig);
        for (float hold : {1 / 60.f, 1.5f, 3.0f, 4.5f, 6.0f})
            for (float x = checker.minX; x <= checker.maxX + 1e-3f; x += checker.stepX)
                if (checker.Play(level, x, hold) == GameState::Success) return {x, hold};
        ADD_FAILURE() << "no winning aim for level " << level + 1;
        return {};
    }
    // The finger held and lifted as the checker does it, then the level played out.
    void Win(const Aim& aim) {
        Frame();
        float held = 0;
        do {
            rig.Press(aim.x);
            const float dt = std::min(0.1f, std::max(1 / 60.f, aim.hold - held));
            engineOwner->Tick(dt);
            held += dt;
        } while (held + 1e-4f < aim.hold);
        rig.Release(aim.x);
        ASSERT_TRUE(RunUntil([] { return MainManager::GameState == GameState::Success; }, 8))
            << "level " << data().level + 1 << " was not won: state " << int(MainManager::GameState) << "\n"
            << DumpLog();
    }
    std::string DumpLog() {
        std::string out;
        for (auto& e : log.Entries()) out += e.text + "\n";
        return out.size() > 6000 ? out.substr(out.size() - 6000) : out;
    }
    UIDiamondMore_61* LuckyDraw() { return Screen<UIDiamondMore_61>(EUITYPE::UIDiamondMore_61); }
    bool Active(EUITYPE id, const std::string& path) {
        engine::GameObject* g = Find(id, path);
        return g && g->activeInHierarchy();
    }
    // The won level's lucky draw, free roll: returns the cell it stopped on.
    int FreeDraw(int freeBefore) {
        EXPECT_TRUE(RunUntil([&] { return IsOpen(EUITYPE::UIDiamondMore_61); }, 3));
        Advance(2);  // the pop-up lands
        EXPECT_TRUE(Active(EUITYPE::UIDiamondMore_61, "Panel/Btns/btnMore")) << "draw " << freeBefore + 1;
        EXPECT_FALSE(Active(EUITYPE::UIDiamondMore_61, "Panel/Btns/btnAdMore"));
        EXPECT_FALSE(Active(EUITYPE::UIDiamondMore_61, "Panel/btnNoThanks"));
        Tap(EUITYPE::UIDiamondMore_61, "Panel/Btns/btnMore");
        EXPECT_EQ(data().diamondMoreFreeCount, freeBefore + 1);
        Advance(4.5f);  // the strips settle, the multiplier lands, the amount is multiplied
        return LuckyDraw() ? LuckyDraw()->toIndex : -1;
    }
    void OpenChest(int chest, bool free) {
        const std::string base = "BaoXiang/BaoXiang" + std::to_string(chest) + "/";
        ASSERT_EQ(Active(EUITYPE::UIBonus_61, base + "btnOpen"), free) << "chest " << chest;
        ASSERT_EQ(Active(EUITYPE::UIBonus_61, base + "btnAdOpen"), !free) << "chest " << chest;
        Tap(EUITYPE::UIBonus_61, base + (free ? "btnOpen" : "btnAdOpen"));
        ASSERT_TRUE(RunUntil([&] { return IsOpen(EUITYPE::UICongrats_61); }, 4)) << "chest " << chest;
    }
};

TEST_F(LevelFlowTest, ANewRecordPlaysThreeLevelsThroughTheRewardScreens) {
    Aim aims[3];
    WZManage_61::isForecOpen = false;
    for (int i = 0; i < 3; ++i) aims[i] = FindWin(i);
    if (HasFailure()) return;
    // The last search win would still hand over to the end-of-level step.
    for (auto* slot : {&mm->_nextLevelObj, &mm->_currentLevelObj}) {
        if (engine::GameObject* g = slot->Get()) engine::Object::Destroy(g);
        slot->Reset();
    }
    Frame();
    tracked().clear();

    // What loading and the game choice do for a first start with the reward
    // features on (those screens are not part of this test).
    WZManage_61::isForecOpen = true;
    for (const char* e : {"gb01_alluser", "get_0", "gb02_aduser", "gb03_gamestart"})
        WZManage_61::SendEventOnece(e);
    EXPECT_FALSE(Recorded("get_0")) << "dropped: gb02_aduser was not recorded yet";
    WZManage_61::CreatorInitSelect();
    ASSERT_EQ(data().arrSelectSkinId.size(), 3u);
    ui->OpenUI(EUITYPE::MainGamePanel);

    // The welcome pack, then the guide (a stand-in here, finished at once).
    ui->OpenUI(EUITYPE::UIDiamond_61);
    Advance(2);
    Tap(EUITYPE::UIDiamond_61, "Panel/btnClaim");
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(EUITYPE::UIDiamond_61); }, 5));
    EXPECT_DOUBLE_EQ(data().zuanShi, 2000);
    EXPECT_EQ(Opened(), std::vector<std::string>{"UIGuide_61"});
    ui->CloseUI(EUITYPE::UIGuide_61);
    data().hasGuide = 1;

    // Level 1: the first free draw stops on 10x: 150 becomes 1500.
    mm->CreateLevel(data().level);
    Win(aims[0]);
    EXPECT_EQ(FreeDraw(0), UIDiamondMore_61::kFirstFreeCell);
    ASSERT_TRUE(
        RunUntil([&] { return mm->currentLevelIndex == 2 && !IsOpen(EUITYPE::UIDiamondMore_61); }, 8));
    EXPECT_EQ(data().level, 1);
    EXPECT_DOUBLE_EQ(data().zuanShi, 3500);
    EXPECT_FALSE(IsOpen(EUITYPE::UIBonus_61)) << "no chest after level 1";

    // Levels 2 and 3: free draws by the weights (never 7x or 10x).
    for (int lv = 1; lv <= 2; ++lv) {
        const double before = data().zuanShi;
        Win(aims[lv]);
        const int cell = FreeDraw(lv);
        ASSERT_GE(cell, 0);
        EXPECT_GT(UIDiamondMore_61::kCells[cell].weight, 0) << "cell " << cell;
        const float paid = LuckyDraw()->willGet;
        ASSERT_TRUE(RunUntil([&] { return !IsOpen(EUITYPE::UIDiamondMore_61); }, 8));
        EXPECT_NEAR(data().zuanShi, before + paid, 1e-3);
        EXPECT_EQ(data().level, lv + 1);
    }

    // After level 3 the chest screen: one free chest, then two for ads; it
    // closes by itself after the third and the next level is built.
    ASSERT_TRUE(RunUntil([&] { return IsOpen(EUITYPE::UIBonus_61); }, 2));
    EXPECT_EQ(mm->currentLevelIndex, 3) << "the next level waits for the chests";
    Advance(2.5f);
    for (int chest = 0; chest < 3; ++chest) {
        const double zuanShi = data().zuanShi;
        const float jinBi = data().jinBi;
        float pieces = 0;
        for (auto& [title, skin] : data().dicSkinCount) pieces += skin.count;
        OpenChest(chest, chest == 0);
        if (HasFailure()) return;
        auto* reward = Screen<UICongrats_61>(EUITYPE::UICongrats_61);
        ASSERT_NE(reward, nullptr);
        float shown = 0, after = 0;
        for (float b : reward->cardCounts) shown += b;
        for (auto& [title, skin] : data().dicSkinCount) after += skin.count;
        EXPECT_NEAR(after, pieces + shown, 1e-3) << "pieces are credited as the reward opens";
        for (size_t i = 0; i < reward->arrCard.size(); ++i)
            EXPECT_EQ(reward->arrCard[i]->gameObject->activeSelf(), reward->cardCounts[i] > 0)
                << "card " << i;
        const float chestDiamonds = reward->addZuanShi;
        EXPECT_EQ(reward->addJinBi, 10000);
        Advance(2);
        Tap(EUITYPE::UICongrats_61, "Panel/btnClaim");
        ASSERT_TRUE(RunUntil([&] { return !IsOpen(EUITYPE::UICongrats_61); }, 8)) << "chest " << chest;
        EXPECT_FLOAT_EQ(data().jinBi, jinBi + 10000);
        EXPECT_NEAR(data().zuanShi, zuanShi + chestDiamonds, 1e-3);
        Advance(1);
    }
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(EUITYPE::UIBonus_61) && mm->currentLevelIndex == 4; }, 3));
    EXPECT_EQ(data().level, 3);
    EXPECT_EQ(MainManager::GameState, GameState::Start);
    EXPECT_EQ(App_61::GameManager->isPlayAnctionCount(), 0) << "no animation lock left behind";
    for (const char* sound : {"chest_moving", "dakai1", "dakai2", "dakai3", "box_get1", "box_get3"})
        EXPECT_EQ(Sounds().PlayCount(sound), 3) << sound;

    // Tracking.
    EXPECT_EQ(TrackedNamed("game_start").size(), 4u);
    ASSERT_EQ(TrackedNamed("game_success").size(), 3u);
    EXPECT_EQ(TrackedNamed("game_success")[2].value1, "3");
    auto ups = TrackedNamed("diamond_up");
    ASSERT_EQ(ups.size(), 3u);
    EXPECT_EQ(ups[0].value1, "1");
    EXPECT_EQ(ups[0].value2, "2000") << "sent as the roll starts, before its diamonds land";
    auto bonus = TrackedNamed("extra_bonus");
    ASSERT_EQ(bonus.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bonus[i].value1, std::to_string(i + 1));
    EXPECT_EQ(TrackedNamed("get_coin").back().value1, "30000");
    auto credits = TrackedNamed("get_diamond");
    ASSERT_EQ(credits.size(), 7u) << "pack, three draws, three chests";
    EXPECT_EQ(credits[0].value1, "2000");
    EXPECT_EQ(credits[1].value1, "3500");
    EXPECT_EQ(credits.back().value1, engine::DefaultText(data().allZuanShi));

    for (const char* e : {"gb01_alluser", "gb02_aduser", "gb03_gamestart", "gb04_get1", "gb05_get2"})
        EXPECT_TRUE(Recorded(e)) << e;
    EXPECT_FALSE(Recorded("gb06_getlast"));
    EXPECT_FALSE(Recorded("gb07_get100"));
    const float a = data().allZuanShi / WZManage_61::diamond_max;
    const std::pair<float, const char*> bands[] = {{0.5f, "get_50"}, {0.6f, "get_60"}, {0.7f, "get_70"},
                                                   {0.8f, "get_80"}, {0.9f, "get_90"}, {0.95f, "get_95"}};
    for (auto [threshold, name] : bands) EXPECT_EQ(Recorded(name), a >= threshold) << name << " at " << a;
    const int onceOnly = static_cast<int>(std::count_if(tracked().begin(), tracked().end(),
                                                        [](const Sent& s) { return s.name == "gb04_get1"; }));
    EXPECT_EQ(onceOnly, 1);
}

}  // namespace
}  // namespace popups_test
