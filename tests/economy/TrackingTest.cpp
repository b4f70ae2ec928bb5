// Tracking helpers, once-only events, diamond-credit bands, the rating
// decision and the end-of-level hook.

#include "EconomyFixture.h"

namespace {

using Tracking = EconomyFixture;
using Names = std::vector<std::string>;

// A once-only event sent before gb02_aduser is on record is dropped, not queued; gb04_get1 shows
// up below only because it is sent again later.
TEST_F(Tracking, OnceOnlyEventsWaitForTheAudienceEvent) {
    WZManage_61::SendEventOnece("gb04_get1");
    EXPECT_TRUE(tracked().empty());
    EXPECT_TRUE(data().hasSendEvent.empty());
    // gb01_alluser and gb02_aduser get through in this order on an empty record, and gb02_aduser
    // then opens the way for gb04_get1.
    WZManage_61::SendEventOnece("gb01_alluser");
    WZManage_61::SendEventOnece("gb02_aduser");
    WZManage_61::SendEventOnece("gb04_get1");
    WZManage_61::SendEventOnece("gb04_get1");
    WZManage_61::SendEventOnece2("user_change");
    WZManage_61::SendEventOnece2("user_change");
    // Six calls leave four names: the second gb04_get1 and the second user_change find their names
    // in hasSendEvent and send nothing.
    EXPECT_EQ(TrackedNames(), (Names{"gb01_alluser", "gb02_aduser", "gb04_get1", "user_change"}));
    EXPECT_EQ(data().hasSendEvent, (Names{"gb01_alluser", "gb02_aduser", "gb04_get1", "user_change"}));
    EXPECT_EQ(tracked()[0].value1, "-");  // sent without values
    EXPECT_TRUE(log.Has("user_change"));
}

TEST_F(Tracking, ValuesAreDefaultNumberTexts) {
    WZManage_61::SendEvent("c_redeem", 1, 2);
    // The float must come out as plain digits, with no decimal point or exponent; the value not
    // given is recorded as "-".
    WZManage_61::SendEvent("get_coin", 1199999.0f);
    WZManage_61::SendEvent("diamond_up", "2", "9999.5");
    ASSERT_EQ(tracked().size(), 3u);
    EXPECT_EQ(tracked()[0].value1 + "," + tracked()[0].value2, "1,2");
    EXPECT_EQ(tracked()[1].value1 + "," + tracked()[1].value2, "1199999,-");
    EXPECT_EQ(tracked()[2].value2, "9999.5");
}

TEST_F(Tracking, DiamondCreditsReportTheirBands) {
    // With gb02_aduser already on record, the once-only events sent by a credit are not held back.
    data().hasSendEvent = {"gb02_aduser"};
    // Clears the sent list but not hasSendEvent, so each result holds only what that credit newly
    // sent. The expectations below depend on running in this order.
    auto credit = [this](float all, double balance) {
        tracked().clear();
        data().allZuanShi = all;
        data().zuanShi = balance;
        WZManage_61::OnGetDiamond();
        return TrackedNames();
    };
    EXPECT_EQ(credit(150, 150), (Names{"get_diamond", "gb04_get1"}));
    EXPECT_EQ(tracked()[0].value1, "150");
    // One credit can pass many bands: a total of 9990 sends all of them from get_50 to get_99.9
    // together.
    EXPECT_EQ(credit(9990, 9990), (Names{"get_diamond", "gb05_get2", "get_50", "get_60", "get_70", "get_80",
                                         "get_90", "get_95", "get_98", "get_99", "get_99.9"}));
    // The bands up to get_99.9 are on record by now, and 9999.96 is still short of get_100, so
    // only gb06_getlast is new.
    EXPECT_EQ(credit(9999.96f, 9999.96), (Names{"get_diamond", "gb06_getlast"}));
    // get_300 is expected with a balance of only 20000, so the bands follow the running total in
    // allZuanShi and not zuanShi.
    EXPECT_EQ(credit(30000, 20000), (Names{"get_diamond", "gb11_get300", "get_100", "get_200", "get_300"}));
    // Only the highest band is tried: the 100 and 200 events were skipped for good.
    EXPECT_EQ(credit(30001, 20000), (Names{"get_diamond"}));
}

TEST_F(Tracking, RatingIsDueAfterTheFifthFourteenthAndTwentyThirdLevel) {
    WZManage_61::debugConfig.isRateForceOpen = true;
    // The neighbours 4, 6 and 24 show that the level has to match exactly; passing 5 or 23 is not
    // enough.
    for (int level : {4, 5, 6, 14, 23, 24}) {
        data().level = level;
        EXPECT_EQ(WZManage_61::GetIsFiveStar(), level == 5 || level == 14 || level == 23) << level;
    }
    EXPECT_TRUE(log.Has("IsRateOpen: True"));
    // Level 5 is due, so in the next two checks a single condition turns the answer false: first a
    // rating already given, then the switch being off.
    data().level = 5;
    data().hasFiveStar = true;
    EXPECT_FALSE(WZManage_61::GetIsFiveStar());
    data().hasFiveStar = false;
    WZManage_61::debugConfig.isRateForceOpen = false;
    EXPECT_FALSE(WZManage_61::GetIsFiveStar());
    EXPECT_TRUE(log.Has("IsRateOpen: False"));
}

TEST_F(Tracking, LevelWonWithTheFeaturesOffAdvancesAtOnce) {
    WZManage_61::isForecOpen = false;
    bool luckyDraw = false;
    // Set only to prove that it is not called while the features are off.
    WZManage_61::screens.openLuckyDraw = [&](engine::Action) { luckyDraw = true; };
    data().level = 4;
    int continued = 0;
    // IsShowBonus is given the level before OnGameOver raises it. With the features off the
    // continuation has run by the time the call returns.
    WZManage_61::OnGameOver([&] { ++continued; }, WZManage_61::IsShowBonus(data().level));
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(data().level, 5);
    EXPECT_FALSE(luckyDraw);
    ASSERT_FALSE(tracked().empty());
    // The event carries the raised level: a win at stored level 4 reports 5.
    EXPECT_EQ(tracked()[0].name + " " + tracked()[0].value1, "game_success 5");
}

TEST_F(Tracking, LevelWonWithTheFeaturesOnGoesThroughTheLuckyDrawAndEveryThirdChest) {
    WZManage_61::isForecOpen = true;
    std::vector<std::string> calls;
    // Keeps the continuation handed to the lucky draw, so the test decides when the draw ends.
    engine::Action pending;
    WZManage_61::screens.closeSkip = [&] { calls.push_back("close skip"); };
    WZManage_61::screens.openLuckyDraw = [&](engine::Action next) {
        calls.push_back("lucky draw");
        pending = next;
    };
    bool topBarOpen = true;
    // The return value tells the caller whether the top bar took the step. On false the step has
    // not been run here, and the flow must go on without the bar.
    WZManage_61::screens.boxProgressAnction = [&](engine::Action step) {
        if (!topBarOpen) return false;
        calls.push_back("box progress");
        step();
        return true;
    };
    WZManage_61::screens.openBonus = [&](engine::Action closeCb) {
        calls.push_back("chest");
        closeCb();
    };
    auto won = [&](int level, bool top) {
        calls.clear();
        topBarOpen = top;
        data().level = level;
        WZManage_61::OnGameOver([&] { calls.push_back("next level"); }, WZManage_61::IsShowBonus(level));
        data().level += 1;  // the lucky draw raises it before continuing
        pending();
        return calls;
    };
    // Stored levels count from 0, so 2 is the third win and 5 the sixth: both bring a chest, while
    // 3 does not.
    EXPECT_EQ(won(2, true), (Names{"close skip", "lucky draw", "box progress", "chest", "next level"}));
    EXPECT_EQ(won(3, true), (Names{"close skip", "lucky draw", "box progress", "next level"}));
    // Without the top bar only the progress step drops out; the chest still opens before the next
    // level.
    EXPECT_EQ(won(5, false), (Names{"close skip", "lucky draw", "chest", "next level"}));

    // Before the screens exist the level still advances.
    WZManage_61::screens = WZScreenHooks{};
    int continued = 0;
    data().level = 7;
    // The features are still on here, yet with no hooks set the win continues at once and level 7
    // becomes 8.
    WZManage_61::OnGameOver([&] { ++continued; }, false);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(data().level, 8);
}

TEST_F(Tracking, LevelStartReportsTheLevelNumber) {
    int screens = 0;
    WZManage_61::screens.onLevelStartScreens = [&] { ++screens; };
    // The stored level counts from 0, so 11 is reported as level 12.
    data().level = 11;
    WZManage_61::OnGameStar();
    ASSERT_EQ(tracked().size(), 1u);
    EXPECT_EQ(tracked()[0].name + " " + tracked()[0].value1, "game_start 12");
    EXPECT_EQ(screens, 1);
}

}  // namespace
