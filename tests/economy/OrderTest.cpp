// Orders: placing pays once, red needs 50 ads within a day of wall-clock
// time, yellow counts app time that ads shorten, green shows a queue position.

#include "EconomyFixture.h"

namespace {

using Orders = EconomyFixture;

TEST_F(Orders, PlacingPaysAndAppendsARedOrderEvenWithoutAList) {
    LocalSdk().rewardAdTimes = 100;
    LocalSdk().fullAdTimes = 20;
    data().zuanShi = 10000.25;
    data().diamondBaoLiuCount = 3;
    ASSERT_FALSE(data().dicGameOrderData.contains(2));  // the game's page was never shown

    OrderData* order = WZManage_61::PlaceOrder(2, false);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->state, OrderEnum::red);
    EXPECT_EQ(order->hasAdCount, 120);
    EXPECT_DOUBLE_EQ(order->startTime, engine->wallClock.Now().ToOADate());
    EXPECT_DOUBLE_EQ(data().zuanShi, 0.25);
    EXPECT_EQ(data().diamondBaoLiuCount, 0);
    EXPECT_EQ(data().dicGameOrderData.get(2)->size(), 1u);

    // A second diamond order cannot be paid; nothing changes.
    EXPECT_EQ(WZManage_61::PlaceOrder(2, false), nullptr);
    EXPECT_DOUBLE_EQ(data().zuanShi, 0.25);
    EXPECT_EQ(data().dicGameOrderData.get(2)->size(), 1u);

    // A level order at level number 299 is refused, at 300 it adds 300 to the target.
    data().level = 298;
    EXPECT_EQ(WZManage_61::PlaceOrder(1, true), nullptr);
    data().level = 299;
    ASSERT_NE(WZManage_61::PlaceOrder(1, true), nullptr);
    EXPECT_EQ(data().tiXianLevel, 600.0f);
    EXPECT_TRUE(data().dicGameOrderData.get(1)->back().isLevel);
}

TEST_F(Orders, RedTurnsYellowAtFiftyAdsAndYellowTurnsGreenOnAppTime) {
    LocalProxy& sdk = LocalSdk();
    sdk.rewardAdTimes = 120;
    data().zuanShi = 10000;
    OrderData& order = *WZManage_61::PlaceOrder(3, false);

    sdk.rewardAdTimes = 169;
    engine->wallClock.Advance(3600);
    EXPECT_FALSE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(WZManage_61::GetRedOrderProgress(order), 49);
    EXPECT_EQ(WZManage_61::GetLeftTimeStr(order.startTime, WZManage_61::redOrderTime), "23:00:00");

    // Ads reached after the deadline still turn it yellow, with fresh timers.
    sdk.fullAdTimes = 1;
    engine->wallClock.Advance(30 * 3600);
    order.hasTime = 5000;
    EXPECT_TRUE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(order.state, OrderEnum::yellow);
    EXPECT_EQ(order.hasAdCount, 0);
    EXPECT_EQ(order.hasTime, 0.0f);
    EXPECT_DOUBLE_EQ(order.startTime, engine->wallClock.Now().ToOADate());
    EXPECT_EQ(WZManage_61::ChangToTimeStr(WZManage_61::GetYellowOrderLeft(order)), "24:00:00");

    // Wall-clock time does not move a yellow order; app time and ads do.
    engine->wallClock.Advance(3 * 86400);
    EXPECT_FALSE(WZManage_61::CheckOrder(order));
    for (int i = 0; i < 20; ++i) WZManage_61::OnYellowOrderAd(order);
    EXPECT_EQ(WZManage_61::GetYellowOrderAdsLeft(order), 0);
    order.hasAdCount = 0;  // the next day's reset
    for (int i = 0; i < 3; ++i) WZManage_61::OnYellowOrderAd(order);
    EXPECT_EQ(order.hasTime, 82800.0f);
    EXPECT_FALSE(WZManage_61::CheckOrder(order));
    order.hasTime += 3599;
    EXPECT_FALSE(WZManage_61::CheckOrder(order));
    order.hasTime += 1;

    engine->random.Seed(7);
    EXPECT_TRUE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(order.state, OrderEnum::green);
    EXPECT_EQ(order.hasTime, 0.0f);
    const auto& rats = WZManage_61::arrQueueRat;
    EXPECT_NE(std::find(rats.begin(), rats.end(), order.queueRat), rats.end());
    EXPECT_EQ(WZManage_61::GetQueue(order.startTime, order.queueRat), int(std::floor(9980 * order.queueRat)));

    // Green is final.
    order.hasTime = 1e6f;
    engine->wallClock.Advance(40 * 86400);
    EXPECT_FALSE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(WZManage_61::GetQueue(order.startTime, order.queueRat), 1);
}

TEST_F(Orders, RedProgressSurvivesARestartAndAHostThatCountsFromLess) {
    LocalProxy& first = LocalSdk();
    for (int i = 0; i < 235; ++i)
        first.Load2ShowRewardAd(
            0, nullptr, [] {}, nullptr);
    data().zuanShi = 10000;
    ASSERT_NE(WZManage_61::PlaceOrder(1, false), nullptr);
    for (int i = 0; i < 10; ++i) first.Load2ShowAd(0, nullptr, [] {});
    OrderData& order = WZManage_61::GetOrderList(1).front();
    EXPECT_EQ(order.hasAdCount, 235);

    // The next launch: the store written and read back, a new bridge.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Store().Open(dir / "prefs.json");
    SDKManager::ResetForTests();
    LocalProxy& second = LocalSdk();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(WZManage_61::GetRedOrderProgress(order), 10) << "not 0 of 50 for good";

    // A host whose counters started over: no negative progress, and the order
    // counts from the host's figure on.
    second.rewardAdTimes = 0;
    second.fullAdTimes = 3;
    EXPECT_EQ(WZManage_61::GetRedOrderProgress(order), 0);
    EXPECT_FALSE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(order.hasAdCount, 3);
    second.rewardAdTimes = 50;
    EXPECT_EQ(WZManage_61::GetRedOrderProgress(order), 50);
    EXPECT_TRUE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(order.state, OrderEnum::yellow);
}

TEST_F(Orders, RedExpiresToGrayAfterTwentyFourHours) {
    LocalSdk().rewardAdTimes = 10;
    data().zuanShi = 10000;
    OrderData& order = *WZManage_61::PlaceOrder(1, false);
    LocalSdk().rewardAdTimes = 59;  // 49 ads: one short

    engine->wallClock.Advance(86399.5);
    EXPECT_FALSE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(order.state, OrderEnum::red);
    engine->wallClock.Advance(0.5);
    EXPECT_TRUE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(order.state, OrderEnum::gray);
    EXPECT_EQ(order.startTime, 0.0);
    EXPECT_EQ(order.hasAdCount, 0);

    // Gray is final: more ads later change nothing, and nothing is refunded.
    LocalSdk().rewardAdTimes = 500;
    EXPECT_FALSE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(data().zuanShi, 0.0);
}

TEST_F(Orders, RedWindowFollowsTheLocalWallClockAcrossAJump) {
    data().zuanShi = 10000;
    OrderData& order = *WZManage_61::PlaceOrder(1, false);
    engine->wallClock.SetLocalNow(engine::DateTime::FromCivil(2024, 3, 16, 8, 59, 59));
    EXPECT_EQ(WZManage_61::GetLeftTimeStr(order.startTime, WZManage_61::redOrderTime), "00:00:01");
    EXPECT_FALSE(WZManage_61::CheckOrderTimeOver(order.startTime, WZManage_61::redOrderTime));
    engine->wallClock.SetLocalNow(engine::DateTime::FromCivil(2024, 3, 16, 9, 0, 0));
    EXPECT_TRUE(WZManage_61::CheckOrderTimeOver(order.startTime, WZManage_61::redOrderTime));
    EXPECT_EQ(WZManage_61::GetLeftTimeStr(order.startTime, WZManage_61::redOrderTime), "00:00:00");
}

TEST_F(Orders, AClockSetBackCountsAsNoTimePassed) {
    data().zuanShi = 10000;
    OrderData& order = *WZManage_61::PlaceOrder(1, false);
    const std::string title = "One A";
    WZManage_61::OnSkinAdWatched(title);
    const double greenStart = engine->wallClock.Now().ToOADate();
    engine->wallClock.Advance(-2 * 86400.0);  // two days back

    EXPECT_EQ(WZManage_61::GetLeftTimeStr(order.startTime, WZManage_61::redOrderTime), "24:00:00")
        << "no hours beyond the window";
    EXPECT_EQ(WZManage_61::GetLeftTimeStr2(data().dicSkinCount.get(title)->startTime, WZManage_61::skinAdCd),
              "05:00");
    EXPECT_EQ(WZManage_61::GetQueue(greenStart, 1), 9980) << "no position above the first";

    // The window and the cool-down run from the moment the clock was seen set
    // back, rather than standing still for the two days.
    EXPECT_FALSE(WZManage_61::CheckOrder(order));
    EXPECT_FALSE(WZManage_61::GetSkinAdIsReady(title));
    engine->wallClock.Advance(301);
    EXPECT_TRUE(WZManage_61::GetSkinAdIsReady(title));
    EXPECT_EQ(WZManage_61::GetLeftTimeStr(order.startTime, WZManage_61::redOrderTime), "23:54:59");
    engine->wallClock.Advance(86400 - 301);
    EXPECT_TRUE(WZManage_61::CheckOrder(order));
    EXPECT_EQ(order.state, OrderEnum::gray);
}

TEST_F(Orders, PieceAdsWaitForTheCoolDownAndTheDailyLimit) {
    const std::string title = "One A";
    EXPECT_TRUE(WZManage_61::GetSkinAdIsReady(title));  // never watched: stamp 1899
    WZManage_61::OnSkinAdWatched(title);
    engine->wallClock.Advance(299);
    EXPECT_FALSE(WZManage_61::GetSkinAdIsReady(title));
    EXPECT_EQ(WZManage_61::GetLeftTimeStr2(data().dicSkinCount.get(title)->startTime, WZManage_61::skinAdCd),
              "00:01");
    engine->wallClock.Advance(2);
    EXPECT_TRUE(WZManage_61::GetSkinAdIsReady(title));
    for (int i = 0; i < 4; ++i) {
        WZManage_61::OnSkinAdWatched(title);
        engine->wallClock.Advance(301);
    }
    EXPECT_EQ(data().dicSkinCount.get(title)->hasAdCount, 5);
    EXPECT_FALSE(WZManage_61::GetSkinAdIsReady(title));
}

}  // namespace
