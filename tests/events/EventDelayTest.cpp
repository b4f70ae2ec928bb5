#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "engine/core/Log.h"

TEST_F(BusTest, DelayedEmissionWaitsWholeMillisecondsOfGameTime) {
    Listener a;
    EventMgr::StartListening("A", a.Cb());
    EventMgr::EmitEvent("A", 0.5f);
    Advance(0.45f);
    EXPECT_EQ(a.calls, 0);
    Advance(0.05f);
    EXPECT_EQ(a.calls, 1);
    Advance(1.0f);
    EXPECT_EQ(a.calls, 1);

    // 12.9 ms counts as 12 ms: a 12.5 ms frame is enough.
    EventMgr::EmitEvent("A", 0.0129f);
    e.Tick(0.0125f);
    EXPECT_EQ(a.calls, 2);

    EventMgr::EmitEvent("A", 0.0f);
    EventMgr::EmitEvent("A", -1.0f);
    EXPECT_EQ(a.calls, 4) << "no delay: called at once";

    // Scaled game time: at half speed half a second takes a second.
    e.clock.timeScale = 0.5f;
    EventMgr::EmitEvent("A", 0.5f, EventValue(3));
    EXPECT_EQ(EventMgr::GetSender("A").ToInt(), 3);
    Advance(0.9f);
    EXPECT_EQ(a.calls, 4);
    Advance(0.15f);
    EXPECT_EQ(a.calls, 5);
}

TEST_F(BusTest, DelayedEmissionCallsWhatTheEventHoldsWhenItFires) {
    Listener removed, added, kept;
    EventMgr::StartListening("A", removed.Cb());
    EventMgr::StartListening("A", kept.Cb());
    EventMgr::EmitEvent("A", 0.5f);
    Advance(0.25f);
    EventMgr::StopListening("A", removed.Cb());
    EventMgr::StartListening("A", added.Cb());
    EventMgr::PauseListening("A");  // looked at when emitting only
    Advance(0.5f);
    EXPECT_EQ(removed.calls, 0);
    EXPECT_EQ(added.calls, 1);
    EXPECT_EQ(kept.calls, 1);

    // Paused at emission time: nothing is scheduled.
    EventMgr::EmitEvent("A", 0.1f);
    EventMgr::RestartListening("A");
    Advance(0.5f);
    EXPECT_EQ(kept.calls, 1);
}

TEST_F(BusTest, StopAllBeforeTheDelayCallsNothing) {
    Listener before, after;
    EventMgr::StartListening("A", before.Cb());
    EventMgr::EmitEvent("A", 0.3f);
    EventMgr::StopAll();
    EventMgr::StartListening("A", after.Cb());  // a new event object under the same name
    Advance(0.5f);
    EXPECT_EQ(before.calls, 0);
    EXPECT_EQ(after.calls, 0);
}

TEST_F(BusTest, DelayedFilteredEmissionAndSceneClear) {
    Listener a;
    engine::GameObject* car = Object("Car3", "Player", 8);
    EventMgr::StartListening("TAP", car, a.Cb());
    EventMgr::EmitEvent("TAP", "name:Car*", 0.2f);
    EXPECT_EQ(a.calls, 0);
    Advance(0.25f);
    EXPECT_EQ(a.calls, 1);

    // A scene clear takes the timer and its pending emissions; the next delay makes a new one.
    EventMgr::StartListening("B", a.Cb());
    EventMgr::EmitEvent("B", 0.1f);
    e.ClearScene();
    EXPECT_EQ(e.FindRoot("EventMgr.Timer"), nullptr);
    Advance(0.2f);
    EXPECT_EQ(a.calls, 1);
    EventMgr::EmitEvent("B", 0.1f);
    Advance(0.2f);
    EXPECT_EQ(a.calls, 2);
    EXPECT_NE(e.FindRoot("EventMgr.Timer"), nullptr);
}

TEST(EventMgrWithoutEngine, DelayedEmissionIsDroppedWithAnError) {
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    EventMgr::ResetForTests();
    int calls = 0;
    EventMgr::StartListening("A", [&] { ++calls; });
    engine::LogCapture log;
    EventMgr::EmitEvent("A", 0.5f);
    EventMgr::EmitEvent("A");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("needs a running engine"));
    EventMgr::ResetForTests();
}
