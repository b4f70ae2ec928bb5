/*
 * Pins down the engine's number text, dates, wall clock, random ranges and delayed routines. Time
 * moves only when a test sets the clock, advances it or runs frames, so results do not depend on
 * the machine's date or speed. Random sources get fixed seeds for the same reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(NumberText, DefaultAndRoundTripForms) {
    // general keeps seven significant digits, while roundTrip keeps enough to read the same float
    // back. 123456789 is stored as the nearest float, 123456792: roundTrip shows that number and
    // general rounds it to 1.234568E+08.
    struct Case {
        float value;
        const char* general;
        const char* roundTrip;
    } cases[] = {
        {1.0f / 3.0f, "0.3333333", "0.33333334"},
        {150.0f, "150", "150.0"},
        {0.0f, "0", "0.0"},
        {9999.5f, "9999.5", "9999.5"},
        {1e8f, "1E+08", "100000000.0"},
        {123456789.0f, "1.234568E+08", "123456792.0"},
        {-2.5f, "-2.5", "-2.5"},
        {0.0001f, "0.0001", "0.0001"},
        {0.00001f, "1E-05", "0.00001"},
        {1e-7f, "1E-07", "1.0e-07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultText(c.value), c.general) << c.value;
        EXPECT_EQ(RoundTripText(c.value), c.roundTrip) << c.value;
    }
    EXPECT_EQ(DefaultText(9999.9501953125), "9999.9501953125");
    // The sum is really 0.30000000000000004. The default form rounds a double to fewer digits and
    // hides the tail, which the round-trip form must keep.
    EXPECT_EQ(DefaultText(0.1 + 0.2), "0.3");
    EXPECT_EQ(RoundTripText(0.1 + 0.2), "0.30000000000000004");
}

TEST(DateTime, OleAutomationDatesBothWays) {
    // Before day zero the whole part counts backwards but the fraction still counts forwards from
    // midnight. 29 December 1899 at 06:00 is day -1 plus a quarter, written -1.25 and not -0.75.
    struct Case {
        DateTime date;
        double oa;
    } cases[] = {
        {DateTime::FromCivil(1899, 12, 30), 0.0},
        {DateTime::FromCivil(1900, 1, 1, 6), 2.25},
        {DateTime::FromCivil(1899, 12, 29, 6), -1.25},
        {DateTime::FromCivil(2026, 12, 22, 12), 46378.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.date.ToOADate(), c.oa) << c.date.ToString();
        EXPECT_EQ(DateTime::FromOADate(c.oa), c.date) << c.oa;
    }
    // The time of day is truncated to whole milliseconds.
    DateTime t = DateTime::FromCivil(2026, 1, 2, 3, 4, 5, 678);
    EXPECT_EQ(DateTime::FromOADate(t.ToOADate()), t);
    EXPECT_EQ(t.AddDays(1).Day(), 3);
}

// Numbers no real date or frame stands for (a damaged record, a damaged
// recording) give the nearest real date and move no clock, without overflow.
TEST(DateTime, ExtremeNumbersStayInTheRangeOfDates) {
    // 3e6 days is over 8000 years past 1899 and -7e5 days falls before year 1, so even these
    // modest values must be clamped to years 9999 and 100.
    for (double oa : {1e308, -1e308, 3e6, -7e5})
        EXPECT_EQ(DateTime::FromOADate(oa).Year(), oa > 0 ? 9999 : 100) << oa;
    WallClock clock;
    clock.SetUtcMillis(1000);
    for (double step : {1e30, -1e30, std::numeric_limits<double>::infinity(), std::nan("")}) {
        clock.Advance(step);
        EXPECT_EQ(clock.UtcMillis(), 1000) << step;
    }
    // A half-second step still counts after the refused ones: 1000 + 500 = 1500.
    clock.Advance(0.5);
    EXPECT_EQ(clock.UtcMillis(), 1500);
}

TEST(WallClock, VirtualClockMovesWithFramesAndJumps) {
    Engine e;
    e.wallClock.SetFixedUtcOffsetMinutes(120);
    e.wallClock.SetLocalNow(DateTime::FromCivil(2026, 3, 15, 23, 59, 59));
    // 120 frames of 1/60 s make two seconds, from 23:59:59 to 00:00:01. The exact match needs the
    // part of a millisecond in each frame to be carried over.
    e.Run(120, 1.0f / 60.0f);
    EXPECT_EQ(e.wallClock.Now(), DateTime::FromCivil(2026, 3, 16, 0, 0, 1));
    e.wallClock.Advance(24 * 3600);
    EXPECT_EQ(e.wallClock.Now().Day(), 17);
    // Local time is 00:00:01 at two hours ahead of UTC, so UTC is still at 22:00:01.
    EXPECT_EQ(e.wallClock.UtcNow().Hour(), 22);
}

TEST(Random, IntegerRangeExcludesMaxAndRealRangeIncludesBoth) {
    Random r(7);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
        float f = r.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
}

TEST(Routines, ZeroDelayWaitsOneFrameAndDeactivationDropsThem) {
    Engine e;
    struct B : Behaviour {};
    auto* go = GameObject::Create("Owner");
    auto* b = go->AddComponent<B>();
    int fired = 0;
    // A zero delay must not call back from inside StartDelay; it waits for the next tick.
    b->StartDelay(0, [&] { ++fired; });
    b->StartDelay(0.5f, [&] { fired += 10; });
    EXPECT_EQ(fired, 0);
    e.Tick(0.1f);
    EXPECT_EQ(fired, 1);
    go->SetActive(false);
    // A second passes inactive and another active, both longer than the 0.5 s delay. Had the
    // routine only been paused, fired would reach 11.
    e.Run(10, 0.1f);
    go->SetActive(true);
    e.Run(10, 0.1f);
    EXPECT_EQ(fired, 1) << "deactivating the owner drops its routines";
    auto h = b->StartDelay(0.2f, [&] { fired += 100; });
    b->StopRoutine(h);
    e.Run(5, 0.1f);
    EXPECT_EQ(fired, 1);
}
