// The economy's numbers at their edges: payouts, rounding and decimals, gifts,
// chest coins, queue positions, amount and time texts.

#include <cmath>
#include <cstdio>
#include <functional>

#include "EconomyFixture.h"
#include "economy/DiamondSimulation.h"
#include "engine/core/NumberText.h"

namespace {

using Numbers = EconomyFixture;

// A payout drawn over many seeds must stay in [lo, hi], be a multiple of
// `step` (0: any) and leave `decimals` shown (-1: unchanged from the start).
struct Payout {
    const char* what;
    double balance;
    bool first;  // isFistLevelDiamond
    // Run once per seed, after the record has been put back to the row's starting state.
    std::function<float()> pay;
    float lo, hi, step;
    int decimals;
};

// Runs each row with 200 seeds. A payout changes the decimals and the first-payout flag as well as
// returning an amount, so the record is rewritten before every draw; otherwise the second seed
// would start from what the first one left.
TEST_F(Numbers, PayoutsStayInTheirBandsAndSetTheDecimals) {
    auto level = [] { return WZManage_61::GetLevelDiamond(false); };
    auto chest = [] { return WZManage_61::GetLevelDiamond(true); };
    auto gift = [] { return WZManage_61::GetGiftDiamond(); };
    // The gift rows up to 9799 equal a third of what is missing to 10000, cut to tens: at 9799
    // that is 201, a third is 67, and 60 is expected. From 9800 on the gift is three level
    // payouts, so its band of 24 to 39 in steps of 3 means 8 to 13 for each.
    const Payout cases[] = {
        {"first payout, level", 0, true, level, 150, 150, 0, 0},
        {"first payout, chest", 5000, true, chest, 150, 150, 0, 0},
        {"level after the first, balance 150", 150, false, level, 390, 650, 10, 0},
        {"level at balance 0", 0, false, level, 400, 660, 10, 0},
        {"chest at balance 0", 0, false, chest, 800, 1330, 10, 0},
        {"balance 9990: tenths", 9990, false, level, 0.4f, 0.6f, 0, 1},
        {"balance 9999: hundredths", 9999, false, level, 0.01f, 0.01f, 0, 2},
        {"balance 9999.5: thousandths", 9999.5, false, level, 0.005f, 0.009f, 0, 3},
        {"last wave", 9999.9501953125, false, level, 0.001f, 0.001f, 0, 3},
        {"above the ceiling", 12000, false, chest, 0.001f, 0.001f, 0, 3},
        {"gift at 0", 0, false, gift, 3330, 3330, 0, 0},
        {"gift at 9700", 9700, false, gift, 100, 100, 0, 0},
        {"gift at 9799", 9799, false, gift, 60, 60, 0, 0},
        {"gift at 9800: three level payouts", 9800, false, gift, 24, 39, 3, 0},
    };
    for (const auto& c : cases) {
        // Names the row in every failure below, as the assertions themselves print only the seed
        // or the amount.
        SCOPED_TRACE(c.what);
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            engine->random.Seed(seed);
            data().zuanShi = c.balance;
            data().isFistLevelDiamond = c.first;
            data().diamondBaoLiuCount = 0;
            float d = c.pay();
            // The slack matters only for the small payouts. Near 650 neighbouring floats lie
            // further apart than 1e-6, so there the bound is exact.
            ASSERT_GE(d, c.lo - 1e-6f) << "seed " << seed;
            ASSERT_LE(d, c.hi + 1e-6f) << "seed " << seed;
            if (c.step > 0) {
                // Exact comparison works because these payouts are whole numbers that a float
                // holds exactly. Step 0 has to be skipped, as fmod by zero gives NaN.
                ASSERT_EQ(std::fmod(d, c.step), 0.0f) << d;
            }
            ASSERT_EQ(data().diamondBaoLiuCount, c.decimals);
            // The flag must be down after any payout, so the fixed first amount is paid only once.
            ASSERT_FALSE(data().isFistLevelDiamond);
        }
    }
}

struct Text {
    const char* what;
    // Called only when the row is checked. Rows share one player record, so each has to set its
    // own balance and decimals right before reading the text.
    std::function<std::string()> text;
    const char* expected;
};

TEST_F(Numbers, TextsAndFiguresMatchTheirExamples) {
    // Sets the decimals directly instead of through a payout, which lets rows try counts like 40
    // or -2.
    auto at = [this](double balance, int decimals) {
        data().zuanShi = balance;
        data().diamondBaoLiuCount = decimals;
        return WZManage_61::GetDiamondStr();
    };
    auto coins = [this](float balance) {
        data().jinBi = balance;
        return engine::DefaultText(WZManage_61::GetLevelCoin());
    };
    // A green order that turned green `hours` ago, scaled by `rat`.
    auto queue = [this](double hours, float rat) {
        // Negative hours put the start in the future, which is how the row with the clock set back
        // is made.
        double start = engine->wallClock.Now().AddHours(-hours).ToOADate();
        return std::to_string(WZManage_61::GetQueue(start, rat));
    };
    // Shows the result and the decimals it left as one text: 0.37 gives "0.3/1", cut to 0.3 with
    // one decimal. The count is cleared first so that it can only come from this call.
    auto round = [this](float v) {
        data().diamondBaoLiuCount = 0;
        float r = WZManage_61::GetRound(v);
        return engine::DefaultText(r) + "/" + std::to_string(data().diamondBaoLiuCount);
    };
    using W = WZManage_61;
    // Queue figures follow from the small configuration: day 0 stands at 9980 and day 1 at 9000,
    // so twelve hours lie halfway at 9490, and a factor of 0.5 makes that 4745. The long last-wave
    // figure is the float nearest to 9999.95, as floats of that size are 1/1024 apart.
    const Text cases[] = {
        {"last wave in single precision",
         [] {
             char buf[32];
             std::snprintf(buf, sizeof buf, "%.10f", double(W::GetLastWaveDiamond()));
             return std::string(buf);
         },
         "9999.9501953125"},
        {"GetRound 0.0042", [&] { return round(0.0042f); }, "0.004/3"},
        {"GetRound 37.9", [&] { return round(37.9f); }, "37/0"},
        {"GetRound 0.37", [&] { return round(0.37f); }, "0.3/1"},
        {"GetRound at the smallest payout", [&] { return round(0.0009f); }, "0.001/3"},
        {"balance, no decimals", [&] { return at(9990, 0); }, "9990"},
        {"balance 9990 with one decimal", [&] { return at(9990, 1); }, "9990.0"},
        {"balance 9999.01 with two", [&] { return at(9999.01, 2); }, "9999.01"},
        {"balance 9999.5 with three", [&] { return at(9999.5, 3); }, "9999.500"},
        {"last wave with three", [&] { return at(9999.9501953125, 3); }, "9999.950"},
        {"rounded, not cut", [&] { return at(2.5, 0); }, "3"},
        {"damaged decimals held to six", [&] { return at(1.25, 40); }, "1.250000"},
        {"negative decimals read as none", [&] { return at(7.4, -2); }, "7"},
        {"lucky draw 0.3 x 1.1 at three decimals",
         [&] {
             data().diamondBaoLiuCount = 3;
             return W::GetDiamondStr(double(0.3f * 1.1f));
         },
         "0.330"},
        {"coins cut", [] { return W::GetJinBiStr(1199999.9f); }, "1199999"},
        {"coins not a number", [] { return W::GetJinBiStr(NAN); }, "0"},
        {"coins beyond int", [] { return W::GetJinBiStr(1e12f); }, "2147483647"},
        {"chest coins at 999999", [&] { return coins(999999); }, "10000"},
        {"chest coins at 1198999", [&] { return coins(1198999); }, "1000"},
        {"chest coins at 1199000", [&] { return coins(1199000); }, "1000"},
        {"chest coins at 1199999", [&] { return coins(1199999); }, "1000"},
        {"chest coins at the first exchange's price", [&] { return coins(1200000); }, "0"},
        {"queue at the start", [&] { return queue(0, 1); }, "9980"},
        {"queue after twelve hours", [&] { return queue(12, 1); }, "9490"},
        {"queue after twelve hours at half", [&] { return queue(12, 0.5f); }, "4745"},
        {"queue at half, start", [&] { return queue(0, 0.5f); }, "4990"},
        {"queue past the table", [&] { return queue(24 * 5, 1); }, "1"},
        {"queue with the clock set back", [&] { return queue(-12, 1); }, "9980"},
        {"time 0", [] { return W::ChangToTimeStr(0); }, "00:00:00"},
        {"time 59.5", [] { return W::ChangToTimeStr(59.5f); }, "00:00:59"},
        {"time 3600", [] { return W::ChangToTimeStr(3600); }, "01:00:00"},
        {"time 90000", [] { return W::ChangToTimeStr(90000); }, "25:00:00"},
        {"time negative", [] { return W::ChangToTimeStr(-5); }, "00:00:00"},
        {"time not a number", [] { return W::ChangToTimeStr(NAN); }, "00:00:00"},
        {"time2 0", [] { return W::ChangToTimeStr2(0); }, "00:00"},
        {"time2 300", [] { return W::ChangToTimeStr2(300); }, "05:00"},
        {"time2 3600", [] { return W::ChangToTimeStr2(3600); }, "60:00"},
        {"time2 1 s left of the cool-down", [] { return W::ChangToTimeStr2(1.4f); }, "00:01"},
        {"red window just started",
         [&] { return W::GetLeftTimeStr(engine->wallClock.Now().ToOADate(), 86400); }, "24:00:00"},
        {"red window after 90 min",
         [&] { return W::GetLeftTimeStr(engine->wallClock.Now().AddSeconds(-5400).ToOADate(), 86400); },
         "22:30:00"},
        {"cool-down 299 s in",
         [&] { return W::GetLeftTimeStr2(engine->wallClock.Now().AddSeconds(-299).ToOADate(), 300); },
         "00:01"},
        {"damaged stamp", [] { return W::GetLeftTimeStr(1e300, 86400); }, "00:00:00"},
        {"default text 10000", [] { return engine::DefaultText(10000.0f); }, "10000"},
        {"default text 0.5", [] { return engine::DefaultText(0.5f); }, "0.5"},
        {"default text smallest payout", [] { return engine::DefaultText(0.001f); }, "0.001"},
        {"default text last wave", [] { return engine::DefaultText(W::GetLastWaveDiamond()); }, "9999.95"},
        {"default text a third", [] { return engine::DefaultText(1.0f / 3.0f); }, "0.3333333"},
        {"default text exponent", [] { return engine::DefaultText(1.2e8f); }, "1.2E+08"},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the results of those after it.
    for (const auto& c : cases) EXPECT_EQ(c.text(), c.expected) << c.what;
}

TEST_F(Numbers, BalanceClimbsInEverSmallerSteps) {
    // The decimals only grow, the balance stays below the ceiling until the
    // last wave, and from there each level adds exactly the smallest payout.
    int decimals = 0;
    int n = 0;
    // The cap of 5000 turns a balance that stops climbing into a failure below instead of an
    // endless loop.
    for (; n < 5000 && data().zuanShi < WZManage_61::GetLastWaveDiamond(); ++n) {
        // Every third payout is a chest's, so both kinds are mixed on the way up.
        data().zuanShi += WZManage_61::GetLevelDiamond(n % 3 == 2);
        ASSERT_LT(data().zuanShi, 10000.0);
        // Compared with the count after the previous payout: a drop would make the shown balance
        // lose digits it already had.
        ASSERT_GE(data().diamondBaoLiuCount, decimals);
        decimals = data().diamondBaoLiuCount;
    }
    EXPECT_LT(n, 5000);
    EXPECT_EQ(decimals, 3);
    EXPECT_EQ(WZManage_61::GetLevelDiamond(false), 0.001f);
}

}  // namespace

namespace {

// Runs 300 simulated levels from a fixed seed and checks that the thresholds were crossed in
// order, then tries the free rolls separately.
TEST_F(Numbers, NumbersTestReachesTheThresholdsInOrder) {
    engine->random.Seed(11);
    auto result = DiamondSimulation::Run(300, false);
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(result.reached.empty());
    EXPECT_EQ(result.reached.front().threshold, "9000");
    for (size_t i = 1; i < result.reached.size(); ++i) {
        EXPECT_LT(result.reached[i - 1].level, result.reached[i].level);
        // Thresholds are texts and have to be compared as numbers; as text "10000" would sort
        // before "9000".
        EXPECT_LT(std::stod(result.reached[i - 1].threshold), std::stod(result.reached[i].threshold));
    }
    // The simulation plays on the live player record, so its reported balance and the record's
    // must agree.
    EXPECT_DOUBLE_EQ(result.zuanShi, data().zuanShi);
    EXPECT_GE(result.zuanShi, WZManage_61::GetLastWaveDiamond());

    data().diamondMoreFreeCount = 1;
    EXPECT_EQ(DiamondSimulation::ChouJiang(false), 10.0f);  // the first free roll
    data().diamondMoreFreeCount = 2;
    // The count is set once before the loop, so the limit of 5 must hold for whatever count the
    // rolls themselves leave behind.
    for (int i = 0; i < 100; ++i) EXPECT_LE(DiamondSimulation::ChouJiang(false), 5.0f);
}

}  // namespace
