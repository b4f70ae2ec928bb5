// The pop-ups one at a time, opened directly: the lucky draw's offers and
// payouts, the chest screen's ways out, an empty chest reward, the welcome
// pack's follow-up, the piece ad, and the level flow with the features off or
// without a top bar.

#include "PopupFixture.h"
#include "economy/popups/UIBonus_61.h"
#include "economy/popups/UICongrats_61.h"
#include "economy/popups/UIDiamondMore_61.h"
#include "economy/popups/UIMorePieces_61.h"
#include "engine/canvas/Text.h"
#include "localization/Localization.h"

namespace popups_test {
namespace {

class PopupCasesTest : public PopupTest {
protected:
    // False covers three cases: the screen is not there, the path is not found, or the object or
    // one of its parents is inactive.
    bool Active(EUITYPE id, const std::string& path) {
        engine::GameObject* g = Find(id, path);
        return g && g->activeInHierarchy();
    }
    // Opens a screen with one continuation that counts its runs.
    void OpenWithCount(EUITYPE id, int& runs) {
        // The action holds a reference to runs, so that variable has to live until the screen has
        // run its continuation. The two seconds after it let the opening animation finish before a
        // test presses anything.
        ui->OpenUI(id, engine::Params::Of(engine::Action([&runs] { ++runs; })));
        Advance(2);
    }
};

TEST_F(PopupCasesTest, TheDrawIsFreeThreeTimesTheFirstFreeRollIsTenfoldThenAnAdOrNoThanks) {
    // Free draws end at a count of 3: counts 0 to 2 show only the free button, while 3 and 7 show
    // the ad button together with No thanks.
    struct Case {
        int freeCount;  // draws used for free before this one
        bool free;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {7, false}};
    for (auto c : cases) {
        data().diamondMoreFreeCount = c.freeCount;
        // Set back for each case, because every finished draw raises the level and the check below
        // expects exactly 1.
        data().level = 0;
        int runs = 0;
        OpenWithCount(EUITYPE::UIDiamondMore_61, runs);
        auto* draw = Screen<UIDiamondMore_61>(EUITYPE::UIDiamondMore_61);
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(Active(EUITYPE::UIDiamondMore_61, "Panel/Btns/btnMore"), c.free) << c.freeCount;
        EXPECT_EQ(Active(EUITYPE::UIDiamondMore_61, "Panel/Btns/btnAdMore"), !c.free) << c.freeCount;
        EXPECT_EQ(Active(EUITYPE::UIDiamondMore_61, "Panel/btnNoThanks"), !c.free) << c.freeCount;
        Tap(EUITYPE::UIDiamondMore_61, c.free ? "Panel/Btns/btnMore" : "Panel/Btns/btnAdMore");
        Advance(3.5f);
        // Only the first free roll has a fixed result. The others are drawn by weight, so the test
        // can only ask that the cell has a weight above zero.
        if (c.freeCount == 0)
            EXPECT_EQ(draw->toIndex, UIDiamondMore_61::kFirstFreeCell);
        else
            EXPECT_GT(UIDiamondMore_61::kCells[draw->toIndex].weight, 0) << c.freeCount;
        // Only a free roll uses up a free draw: 0 becomes 1, but 3 stays 3 after an ad roll.
        EXPECT_EQ(data().diamondMoreFreeCount, c.freeCount + (c.free ? 1 : 0));
        ASSERT_TRUE(RunUntil([&] { return runs == 1; }, 8)) << c.freeCount;
        EXPECT_EQ(data().level, 1);
        EXPECT_EQ(FullAds("noDouble"), 0) << "a roll costs no full-screen ad";
        // Gives the screen time to go before the next case opens it again; clearing the log then
        // keeps this case's entries out of the next ad count.
        Advance(0.5f);
        log.Clear();
    }
}

TEST_F(PopupCasesTest, ARollKeepsTheDecimalsShown) {
    // The product is rounded to the number of decimals. 33 x 1.1 is 36.3 and pays 36 with none;
    // 0.003 x 2.5 is 0.0075 and pays 0.008 with three.
    struct Case {
        float amount, multiplier;
        int decimals;
        float expected;
    } cases[] = {{0.3f, 1.1f, 3, 0.33f},
                 {150, 10, 0, 1500},
                 {33, 1.1f, 0, 36},
                 {0.4f, 1.5f, 1, 0.6f},
                 {0.003f, 2.5f, 3, 0.008f},
                 // Products worked out in single precision, as the amounts are:
                 // in double these come out just below the half and pay less.
                 {0.7f, 2.5f, 1, 1.8f},
                 {0.9f, 2.5f, 1, 2.3f}};
    for (auto c : cases) {
        // MultipliedAmount is not passed the decimals; it takes them from the player record, so
        // they are set before each call.
        data().diamondBaoLiuCount = c.decimals;
        EXPECT_FLOAT_EQ(UIDiamondMore_61::MultipliedAmount(c.amount, c.multiplier), c.expected)
            << c.amount << " x " << c.multiplier;
    }
    // The sprite is chosen by cell index and named after the multiplier: cell 0 is 1.1, cell 8 is
    // 10.
    EXPECT_EQ(UIDiamondMore_61::FanBeiSprite(0), "UIRes/chouJiang/x1.1");
    EXPECT_EQ(UIDiamondMore_61::FanBeiSprite(8), "UIRes/chouJiang/x10");
}

TEST_F(PopupCasesTest, NoThanksPaysUnmultipliedThenAFullScreenAdUnlessTheRatingIsDue) {
    // The draw raises the level before the rating is decided, so a start at 4 becomes 5 and is
    // due, while 5 becomes 6 and is not. At 4, a rating already given brings the ad back.
    struct Case {
        int level;
        bool rateOn, rated;
        bool fiveStar;  // else the full-screen ad
    } cases[] = {
        {0, false, false, false}, {4, true, false, true}, {4, true, true, false}, {5, true, false, false}};
    for (auto c : cases) {
        // With the three free draws used up, the No thanks button is offered.
        data().diamondMoreFreeCount = 3;
        data().level = c.level;
        data().hasFiveStar = c.rated;
        WZManage_61::debugConfig.isRateForceOpen = c.rateOn;
        // Opened screens, tracking and log gather over the whole test, so all three are emptied
        // for each case.
        Opened().clear();
        tracked().clear();
        log.Clear();
        const double before = data().zuanShi;
        int runs = 0;
        OpenWithCount(EUITYPE::UIDiamondMore_61, runs);
        // Read before the press, since the screen closes once the payout is done.
        const float offered = Screen<UIDiamondMore_61>(EUITYPE::UIDiamondMore_61)->willGet;
        Tap(EUITYPE::UIDiamondMore_61, "Panel/btnNoThanks");
        auto ups = TrackedNamed("diamond_up");
        ASSERT_EQ(ups.size(), 1u);
        // Declining reports "2" as the first value; a roll reports "1".
        EXPECT_EQ(ups[0].value1, "2");
        // Tap has only run a quarter of a second at this point, so the balance must have gone up
        // before the diamonds land.
        EXPECT_NEAR(data().zuanShi, before + offered, 1e-3) << "credited as the flight starts";
        ASSERT_TRUE(RunUntil([&] { return runs == 1 && !IsOpen(EUITYPE::UIDiamondMore_61); }, 6));
        EXPECT_EQ(data().level, c.level + 1);
        // The list is checked for being empty first, because back() on an empty vector is
        // undefined.
        EXPECT_EQ(!Opened().empty() && Opened().back() == "UIFiveStar_61", c.fiveStar) << "level " << c.level;
        // The rating screen takes the place of the ad: each case ends with exactly one of the two.
        EXPECT_EQ(FullAds("noDouble"), c.fiveStar ? 0 : 1) << "level " << c.level;
        // A rating screen left open here would carry over into the next case.
        ui->CloseUI(EUITYPE::UIFiveStar_61);
    }
}

TEST_F(PopupCasesTest, ChestScreenLeavesWithAFullScreenAdUnlessAChestAdWasWatched) {
    for (bool adChest : {false, true}) {
        // FullAds counts over the whole log, so the ad from the first pass must not reach the
        // second.
        log.Clear();
        int runs = 0;
        OpenWithCount(EUITYPE::UIBonus_61, runs);
        auto* bonus = Screen<UIBonus_61>(EUITYPE::UIBonus_61);
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->btnContinue->localScale.x, 0) << "nothing to continue from yet";
        // The middle chest is taken first: the free opening belongs to whichever chest is opened
        // first, not to a fixed one. After that the others ask for an ad.
        std::vector<std::pair<std::string, bool>> open = {{"BaoXiang/BaoXiang1/btnOpen", true}};
        if (adChest) open.push_back({"BaoXiang/BaoXiang2/btnAdOpen", false});
        for (auto& [button, free] : open) {
            Tap(EUITYPE::UIBonus_61, button);
            ASSERT_TRUE(RunUntil([&] { return IsOpen(EUITYPE::UICongrats_61); }, 4)) << button;
            // Opening the free chest leaves hasLookAd false; an ad chest sets it, and that decides
            // below whether leaving costs a full-screen ad.
            EXPECT_EQ(bonus->hasLookAd, !free);
            Advance(2);
            Tap(EUITYPE::UICongrats_61, "Panel/btnClaim");
            ASSERT_TRUE(RunUntil([&] { return !IsOpen(EUITYPE::UICongrats_61); }, 8));
            Advance(0.5f);
        }
        EXPECT_EQ(bonus->arrStatu[0], BtnStatu::needAd) << "the free chest was taken";
        // Chest 0 is not opened in either pass, so it now shows its ad button, while the opened
        // chest 1 shows neither button.
        EXPECT_TRUE(Active(EUITYPE::UIBonus_61, "BaoXiang/BaoXiang0/btnAdOpen"));
        EXPECT_FALSE(Active(EUITYPE::UIBonus_61, "BaoXiang/BaoXiang1/btnOpen"));
        EXPECT_FALSE(Active(EUITYPE::UIBonus_61, "BaoXiang/BaoXiang1/btnAdOpen"));
        EXPECT_FLOAT_EQ(bonus->btnContinue->localScale.x, 1);
        Tap(EUITYPE::UIBonus_61, "btnContinue");
        ASSERT_TRUE(RunUntil([&] { return runs == 1; }, 2));
        EXPECT_EQ(FullAds("noGetBox"), adChest ? 0 : 1)
            << (adChest ? "after an ad chest" : "after the free one");
        // Lets the screen close and gives a second run of the continuation time to show up.
        Advance(1);
        EXPECT_FALSE(IsOpen(EUITYPE::UIBonus_61));
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(PopupCasesTest, AChestOfNearlyCompleteItemsShowsNoCardsAndCreditsNoPieces) {
    WZManage_61::CreatorInitSelect();
    // 0.05 short of complete: any production step would reach the full count.
    for (auto& [title, item] : MyUIJson::config.SkinExchangeChild)
        data().dicSkinCount[title].count = *WZManage_61::dicGradSkinMax.get(item.grade) - 0.05f;
    // Copied before the screen opens, because pieces are credited as the reward opens and not when
    // it is claimed.
    std::map<std::string, float> before;
    for (auto& [title, skin] : data().dicSkinCount) before[title] = skin.count;
    int runs = 0;
    OpenWithCount(EUITYPE::UICongrats_61, runs);
    auto* reward = Screen<UICongrats_61>(EUITYPE::UICongrats_61);
    ASSERT_NE(reward, nullptr);
    for (auto& card : reward->arrCard) EXPECT_FALSE(card->gameObject->activeSelf());
    for (auto& [title, skin] : data().dicSkinCount) EXPECT_FLOAT_EQ(skin.count, before[title]) << title;
    // With no cards there is no card flight whose end could finish the reward, so the claim must
    // reach the continuation without one.
    Tap(EUITYPE::UICongrats_61, "Panel/btnClaim");
    ASSERT_TRUE(RunUntil([&] { return runs == 1; }, 6)) << "no cards to fly still ends the reward";
    // The coins are paid even though no piece was credited.
    EXPECT_FLOAT_EQ(data().jinBi, 10000);
}

TEST_F(PopupCasesTest, TheWelcomePackLeadsToTheGuideOnlyForANewPlayer) {
    for (int hasGuide : {0, 1}) {
        data().hasGuide = hasGuide;
        // Starting each pass from zero makes the 2000 below the amount of this one pack.
        data().zuanShi = 0;
        Opened().clear();
        ui->OpenUI(EUITYPE::UIDiamond_61);
        Advance(2);
        Tap(EUITYPE::UIDiamond_61, "Panel/btnClaim");
        // The screen is still there a quarter of a second after the first press, so this press
        // reaches the button. Paying twice would give 4000.
        Tap(EUITYPE::UIDiamond_61, "Panel/btnClaim");  // a second press pays nothing more
        ASSERT_TRUE(RunUntil([&] { return !IsOpen(EUITYPE::UIDiamond_61); }, 5));
        EXPECT_DOUBLE_EQ(data().zuanShi, 2000);
        // Only screens using PopupProbe add to Opened(), so for a new player the single entry is
        // the guide.
        EXPECT_EQ(Opened().size(), hasGuide == 0 ? 1u : 0u) << "hasGuide " << hasGuide;
        ui->CloseUI(EUITYPE::UIGuide_61);
        Advance(0.5f);
    }
}

TEST_F(PopupCasesTest, MorePiecesPaysTheOfferedAmountAfterTheAdAndCountsThePieceAd) {
    const std::string title = MyUIJson::config.SkinExchangeChild.begin()->first;
    // Closing comes first because it leaves the record as it was; a claim raises the ad count and
    // starts the wait for the next piece ad.
    for (bool claim : {false, true}) {
        const float count = data().dicSkinCount[title].count;
        const int ads = data().dicSkinCount[title].hasAdCount;
        int runs = 0;
        // The screen takes the item title first and the continuation second.
        ui->OpenUI(EUITYPE::UIMorePieces_61, engine::Params::Of(title, engine::Action([&runs] { ++runs; })));
        Advance(1.5f);
        auto* screen = Screen<UIMorePieces_61>(EUITYPE::UIMorePieces_61);
        ASSERT_NE(screen, nullptr);
        const float offered = screen->willGet;
        EXPECT_GT(offered, 0);
        Tap(EUITYPE::UIMorePieces_61, claim ? "Panel/btnClaim" : "Panel/btnClose");
        ASSERT_TRUE(RunUntil([&] { return !IsOpen(EUITYPE::UIMorePieces_61); }, 3));
        // Closing without claiming pays nothing and does not run the continuation.
        EXPECT_EQ(runs, claim ? 1 : 0);
        EXPECT_FLOAT_EQ(data().dicSkinCount[title].count, count + (claim ? offered : 0));
        EXPECT_EQ(data().dicSkinCount[title].hasAdCount, ads + (claim ? 1 : 0));
        if (claim) {
            EXPECT_FALSE(WZManage_61::GetSkinAdIsReady(title)) << "the next piece ad waits 300 s";
        }
    }
}

TEST_F(PopupCasesTest, WithTheFeaturesOffAWinIsAFullScreenAdAndTheNextLevel) {
    WZManage_61::isForecOpen = false;
    int runs = 0;
    // The true asks for a chest, but with the features off it has no effect. The call goes through
    // the hook that SetUp installs, and the continuation runs before it returns.
    LevelHooks::OnGameOver(engine::Action([&runs] { ++runs; }), true);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(data().level, 1);
    EXPECT_EQ(FullAds("noGetBox"), 1);
    EXPECT_EQ(TrackedNamed("game_success").size(), 1u);
    // A screen opened late would have appeared by now; neither one may even exist.
    Advance(0.5f);
    EXPECT_FALSE(Screen(EUITYPE::UIDiamondMore_61));
    EXPECT_FALSE(Screen(EUITYPE::UIBonus_61));
}

TEST_F(PopupCasesTest, WithoutATopBarTheDrawStillPaysAndTheLevelFlowGoesOn) {
    WZManage_61::isForecOpen = true;
    // Removes the top bar that SetUp opened, and with it the targets the diamonds fly to. The
    // frame after it lets the removal take effect before the win.
    engine::Object::Destroy(Screen(EUITYPE::UIGameTop_61)->gameObject);
    Frame();
    data().diamondMoreFreeCount = 3;
    int runs = 0;
    LevelHooks::OnGameOver(engine::Action([&runs] { ++runs; }), false);
    Advance(2);
    const float offered = Screen<UIDiamondMore_61>(EUITYPE::UIDiamondMore_61)->willGet;
    Tap(EUITYPE::UIDiamondMore_61, "Panel/btnNoThanks");
    ASSERT_TRUE(RunUntil([&] { return runs == 1; }, 4));
    // The record is new, so the whole balance is this one payout.
    EXPECT_NEAR(data().zuanShi, offered, 1e-3);
    EXPECT_EQ(data().level, 1);
    // Exactly one credit: the way without a flight must not pay a second time.
    EXPECT_EQ(TrackedNamed("get_diamond").size(), 1u);
}

TEST_F(PopupCasesTest, AFlyingGiftIsClosedAndHeldWhileTheDrawIsShownThenFliesOn) {
    std::vector<std::string> calls;
    WZManage_61::screens.closeGift = [&] { calls.push_back("close"); };
    WZManage_61::screens.pauseGiftMove = [&] { calls.push_back("pause"); };
    WZManage_61::screens.restoreGiftMove = [&] { calls.push_back("restore"); };
    // The gift has to be open before the draw, so that there is something to close and hold.
    ui->OpenUI(EUITYPE::UIGift_61);
    data().diamondMoreFreeCount = 3;
    int runs = 0;
    OpenWithCount(EUITYPE::UIDiamondMore_61, runs);
    // Both calls come while the draw is opening, before any button is pressed, and closing comes
    // before pausing.
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "pause"}));
    Tap(EUITYPE::UIDiamondMore_61, "Panel/btnNoThanks");
    ASSERT_TRUE(RunUntil([&] { return runs == 1; }, 6));
    EXPECT_EQ(calls.back(), "restore");
}

TEST_F(PopupCasesTest, TipsShowInThePlayersLanguageAndUnknownOnesAsGiven) {
    const std::string key = "Not enough coins to exchange the diamonds.";
    Localization::SetLanguage("de");
    const std::string german = Localization::GetValue(key);
    ASSERT_FALSE(german.empty());
    ASSERT_NE(german, key) << "the table has a German text for this tip";
    auto* fx = Screen<UIEffect_61>(EUITYPE::UIEffect_61);
    ASSERT_NE(fx, nullptr);
    // Reads the text of the newest tip, the last child of the tip container. It needs at least one
    // tip there, so call it only after ShowStrTip.
    auto lastTip = [&] {
        engine::Transform* tips = fx->strTipContent.Get();
        return tips->GetChild(tips->childCount() - 1)
            ->gameObject->GetComponentInChildren<engine::Text>(true)
            ->text();
    };
    fx->ShowStrTip(key);
    EXPECT_EQ(lastTip(), german);
    fx->ShowStrTip("a tip the table lacks");
    EXPECT_EQ(lastTip(), "a tip the table lacks");
    // The language is shared by the whole process, so it is put back for the tests that run after
    // this one.
    Localization::SetLanguage("en");
}

}  // namespace
}  // namespace popups_test
