/*
 * Drives GameManagerZL_61 with a hand-set clock and a fresh record in App_61::gameData. Both must
 * be in place before a manager is made, because its construction already compares the saved day
 * with the clock and resets the daily counters. The timer tests then call Update with fixed frame
 * times and read the results from the same record.
 */
#include <gtest/gtest.h>

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"
#include "engine/core/Engine.h"

using engine::DateTime;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    void SetUp() override {
        App_61::gameData = std::make_shared<GameData>();
        // A fixed offset keeps the local dates the same whatever time zone the machine uses.
        engine.wallClock.SetFixedUtcOffsetMinutes(0);
    }
    void TearDown() override { App_61::Reset(); }
    void SetNow(const DateTime& local) { engine.wallClock.SetLocalNow(local); }
};

struct DayCase {
    const char* what;
    DateTime saved;
    DateTime now;
    bool newDay;
};

}  // namespace

TEST_F(GameManagerTest, DayRolloverComparesFieldsSeparately) {
    const DayCase cases[] = {
        {"first launch", DateTime::FromOADate(0), DateTime::FromCivil(2026, 12, 22, 10), true},
        {"month test", DateTime::FromCivil(2026, 1, 31, 20), DateTime::FromCivil(2026, 2, 1, 8), true},
        {"same day", DateTime::FromCivil(2026, 3, 15, 9), DateTime::FromCivil(2026, 3, 15, 23, 59), false},
        {"year test", DateTime::FromCivil(2025, 12, 31, 9), DateTime::FromCivil(2026, 1, 1, 9), true},
        {"clock turned back", DateTime::FromCivil(2026, 3, 20), DateTime::FromCivil(2026, 3, 10), false},
        {"saved in the future", DateTime::FromCivil(2027, 3, 10), DateTime::FromCivil(2026, 4, 20), true},
    };
    // The expectations fit a rule where any one of year, month or day being larger than the saved
    // one makes a new day. 31 January to 1 February passes on the month alone, 20 to 10 March has
    // no larger field, and 10 March 2027 to 20 April 2026 counts although the year is smaller.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        App_61::gameData->isNextStr = c.saved.ToOADate();
        SetNow(c.now);
        GameManagerZL_61 manager;
        EXPECT_EQ(manager.GetIsNextDay(), false) << "the construction already decided the day";
        // A new day stores the current moment including its time; otherwise the saved value must
        // stay as it was.
        double expected = c.newDay ? c.now.ToOADate() : c.saved.ToOADate();
        EXPECT_DOUBLE_EQ(App_61::gameData->isNextStr, expected);
    }
}

TEST_F(GameManagerTest, NewDayClearsOnlyTheDailyAdCounters) {
    auto& d = *App_61::gameData;
    // The two orders differ in state and ad count, so the checks can show that yellow goes from 3
    // to 0 while red keeps 4.
    OrderData yellow{1.0, OrderEnum::yellow, 3, 0, false, 50};
    OrderData red{1.0, OrderEnum::red, 4, 0, false, 50};
    d.dicGameOrderData[7] = {yellow, red};
    d.dicSkinCount["Hawk"] = {5, 2.0, 2};
    d.zuanShi = 120;
    d.isNextStr = DateTime::FromCivil(2026, 5, 1).ToOADate();
    SetNow(DateTime::FromCivil(2026, 5, 2));
    GameManagerZL_61 manager;
    EXPECT_EQ(d.dicGameOrderData[7][0].hasAdCount, 0);
    EXPECT_EQ(d.dicGameOrderData[7][1].hasAdCount, 4);
    EXPECT_EQ(d.dicSkinCount["Hawk"].hasAdCount, 0);
    EXPECT_EQ(d.dicSkinCount["Hawk"].count, 5);
    EXPECT_EQ(d.zuanShi, 120);

    // A second launch the same day resets nothing.
    d.dicSkinCount["Hawk"].hasAdCount = 1;
    // The first manager stored today's date, so this one finds no new day and leaves the 1 alone.
    GameManagerZL_61 second;
    EXPECT_EQ(d.dicSkinCount["Hawk"].hasAdCount, 1);
}

TEST_F(GameManagerTest, LocksAndOrderTimers) {
    GameManagerZL_61 m;
    m.SetInterval(2);
    // A shorter interval must not cut the running one short: 2 stays.
    m.SetInterval(0.5f);
    EXPECT_FLOAT_EQ(m.interval(), 2);
    m.SetIsPlayAnction(false);
    m.SetIsPlayAnction(false);
    EXPECT_FALSE(m.isPlayAnction());
    m.SetIsPlayAnction(true);
    // Two calls with false and one with true leave 1, so repeated locks are counted rather than
    // merged.
    EXPECT_EQ(m.isPlayAnctionCount(), 1);

    App_61::gameData->dicGameOrderData[1] = {OrderData{}, OrderData{0, OrderEnum::gray, 0, 0, false, 10}};
    // 150 frames of 0.02 s make 3 s, enough to run the 2 s interval out. It may overshoot 0 by one
    // frame, about 0.02, which the bound of -0.03 allows for.
    for (int i = 0; i < 150; ++i) m.Update(0.02f);
    EXPECT_LT(m.interval(), 0);
    EXPECT_GT(m.interval(), -0.03f) << "the countdown stops just below 0";
    EXPECT_NEAR(App_61::gameData->dicGameOrderData[1][0].hasTime, 3.0f, 1e-3);
    EXPECT_NEAR(App_61::gameData->dicGameOrderData[1][1].hasTime, 13.0f, 1e-3) << "every state counts";
}

TEST_F(GameManagerTest, OrderTimersKeepTimeAtAnySizeAndFrameRate) {
    GameManagerZL_61 m;
    // The large starts expose lost precision. Near 65536 a float moves in steps of 1/128, so
    // adding 1/60 would round to 2/128 and 36000 frames would count 562.5 s instead of 600.
    struct Case {
        double start;  // seconds already counted
        int fps;
    } cases[] = {{0, 60}, {20000, 60}, {65536, 60}, {65536, 120}, {80000, 30}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " s at " + std::to_string(c.fps) + " fps");
        App_61::gameData->dicGameOrderData[1] = {OrderData{0, OrderEnum::yellow, 0, 0, false, c.start}};
        const float dt = 1.0f / static_cast<float>(c.fps);
        for (int i = 0; i < 600 * c.fps; ++i) m.Update(dt);
        // Ten minutes of frames count as ten minutes (to the frame time's own rounding).
        EXPECT_NEAR(App_61::gameData->dicGameOrderData[1][0].hasTime - c.start, 600.0, 1e-3);
    }
}
