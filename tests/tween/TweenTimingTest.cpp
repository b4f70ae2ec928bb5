/*
 * Checks how single tweens turn ticks into values: delay, loops, speed, time scale, rotation
 * modes, value types and snapping. Each test makes its tweens, ticks the fixture's engine by known
 * amounts and compares the driven variable or transform with a value worked out from the elapsed
 * time. Most tests set linear easing so that the value is simply the fraction of the duration. The
 * end of a tween is seen through its callbacks and through the DOTween queries for active tweens.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

struct TimedValue {
    // The tween's getter and setter reach this field through this, so the object must stay where
    // it is while the tween runs.
    float v = 0;
    ValueTween<float>* To(float end, float duration) {
        return DOTween::To([this] { return v; }, [this](float x) { v = x; }, end, duration);
    }
};

TEST_F(TweenFixture, StartsCountingOnTheFrameAfterItWasMadeAndHonoursTheDelay) {
    TimedValue b;
    Tween* t = b.To(10, 1)->SetEase(Ease::Linear)->SetDelay(0.3f);
    EXPECT_FLOAT_EQ(b.v, 0.0f);
    Frames(2);
    EXPECT_FALSE(t->HasStarted());
    Frames(1);  // t = 0.3: the delay has just run out; it starts at its start value
    EXPECT_FLOAT_EQ(b.v, 0.0f);
    EXPECT_TRUE(t->HasStarted());
    // 0.5 s less the delay of 0.3 leaves 0.2 s of running time, so the value is 2.
    Frames(2);  // 0.5
    EXPECT_NEAR(b.v, 2.0f, 1e-4f);
    EXPECT_NEAR(t->Elapsed(), 0.2f, 1e-5f);
    Frames(8);  // 1.3: done on the exact frame
    EXPECT_FLOAT_EQ(b.v, 10.0f);
    EXPECT_FALSE(t->IsActive());
    // A finished tween leaves the active count on the frame that ends it.
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenFixture, SixtyFramesOfASixtiethFinishAOneSecondTween) {
    TimedValue b;
    bool done = false;
    b.To(1, 1)->OnComplete([&] { done = true; });
    Frames(59, 1 / 60.0f);
    EXPECT_FALSE(done);
    // Sixty float steps of 1/60 need not add up to exactly 1, yet the tween has to finish here and
    // not one frame later.
    Frames(1, 1 / 60.0f);
    EXPECT_TRUE(done);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    // value after 0.5, 1.5, 2.25 s and at the end
    float at05, at15, at225, end;
};

TEST_F(TweenFixture, LoopKinds) {
    // Incremental adds 10 for each finished loop: at 2.25 s that is 2 x 10 + 2.5 = 22.5. Yoyo
    // plays the eased curve backwards: out-quad at 1.5 s gives 7.5 again, where a fresh ease from
    // 10 to 0 would give 2.5.
    const LoopCase cases[] = {
        {"restart", 3, LoopType::Restart, Ease::Linear, 5, 5, 2.5f, 10},
        {"yoyo", 3, LoopType::Yoyo, Ease::Linear, 5, 5, 2.5f, 10},
        {"yoyo even ends at the start", 2, LoopType::Yoyo, Ease::Linear, 5, 5, 0, 0},
        {"yoyo mirrors the ease in time", 2, LoopType::Yoyo, Ease::OutQuad, 7.5f, 7.5f, 0, 0},
        {"incremental", 3, LoopType::Incremental, Ease::Linear, 5, 15, 22.5f, 30},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimedValue b;
        b.To(10, 1)->SetEase(c.ease)->SetLoops(c.loops, c.type);
        Frames(5);
        EXPECT_NEAR(b.v, c.at05, 1e-4f);
        Frames(10);
        EXPECT_NEAR(b.v, c.at15, 1e-4f);
        e.Tick(0.75f);
        // The cases with two loops are over at 2.0 s, so 2.25 s is checked only for the longer
        // ones.
        if (c.loops > 2) {
            EXPECT_NEAR(b.v, c.at225, 1e-4f);
        }
        // Reaches 3.25 s, past the end of the longest case at 3 s.
        Frames(10);
        EXPECT_NEAR(b.v, c.end, 1e-4f);
        EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    }
}

TEST_F(TweenFixture, StepCompleteOncePerLoopEvenWhenAFrameSpansSeveral) {
    TimedValue b;
    int steps = 0;
    b.To(10, 0.1f)->SetLoops(5)->OnStepComplete([&] { ++steps; });
    // 0.35 s covers three whole loops of 0.1 s and half of the fourth, so one tick has to report
    // three steps.
    e.Tick(0.35f);
    EXPECT_EQ(steps, 3);
    // Far more time than the remaining 0.15 s; only the two loops still open may report.
    e.Tick(1.0f);
    EXPECT_EQ(steps, 5);
}

TEST_F(TweenFixture, KillWithCompleteJumpsToTheEndExceptForInfiniteLoops) {
    TimedValue finite, endless;
    int finiteDone = 0, endlessDone = 0, endlessKilled = 0;
    finite.To(10, 1)->SetLoops(2, LoopType::Yoyo)->SetId("a")->OnComplete([&] { ++finiteDone; });
    endless.To(10, 1)->SetLoops(-1)->SetId("a")->OnComplete([&] { ++endlessDone; })->OnKill([&] {
        ++endlessKilled;
    });
    Frames(3);
    // Both tweens share the id and both are counted, although only the finite one can be
    // completed.
    EXPECT_EQ(DOTween::Kill("a", true), 2);
    EXPECT_FLOAT_EQ(finite.v, 0.0f) << "two yoyo loops end at the start";
    EXPECT_EQ(finiteDone, 1);
    // No ease was set, and 5.1 is out-quad at 0.3 s: 1 - 0.7 x 0.7 = 0.51 of 10.
    EXPECT_NEAR(endless.v, 5.1f, 1e-3f) << "an endless tween is left where it was";
    EXPECT_EQ(endlessDone, 0);
    EXPECT_EQ(endlessKilled, 1);
    EXPECT_FALSE(DOTween::IsTweening("a"));
}

TEST_F(TweenFixture, SpeedBasedRelativeAndFrom) {
    Transform* t = NewTransform();
    Tween* move = DOMove(t, {10, 0, 0}, 5)->SetSpeedBased()->SetEase(Ease::Linear);
    Frames(1);
    // The 5 is a speed here; the first frame turns it into a duration of 10 / 5 = 2 s.
    EXPECT_FLOAT_EQ(move->Duration(), 2.0f) << "10 units at 5 a second";
    Frames(9);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);

    Transform* r = NewTransform("R");
    r->localPosition = {2, 0, 0};
    // Relative adds the given value to the start: (2, 0, 0) + (1, 1, 0) = (3, 1, 0).
    DOLocalMove(r, {1, 1, 0}, 1)->SetRelative();
    Transform* f = NewTransform("F");
    f->localPosition = {0, 0, 0};
    // Runs from 5 back to the y of 0 that the transform had when From was called.
    DOLocalMoveY(f, 5, 1)->From();
    EXPECT_FLOAT_EQ(f->localPosition.y, 5.0f) << "From jumps to the given value at once";
    Frames(10);
    EXPECT_NEAR(r->localPosition.x, 3.0f, 1e-5f);
    EXPECT_NEAR(r->localPosition.y, 1.0f, 1e-5f);
    EXPECT_NEAR(f->localPosition.y, 0.0f, 1e-5f);
}

TEST_F(TweenFixture, TimeScalesAndUnscaledUpdate) {
    e.clock.timeScale = 0.5f;
    TimedValue scaled, unscaled, fast;
    scaled.To(10, 1)->SetEase(Ease::Linear);
    unscaled.To(10, 1)->SetEase(Ease::Linear)->SetUpdate(true);
    fast.To(10, 1)->SetEase(Ease::Linear)->SetTimeScale(2);
    // 0.4 s of ticks is 0.2 s of scaled time. The unscaled tween ignores the clock's scale, and
    // the fast one makes up for it: 0.5 x 2 = 1.
    Frames(4);
    EXPECT_NEAR(scaled.v, 2.0f, 1e-4f);
    EXPECT_NEAR(unscaled.v, 4.0f, 1e-4f);
    EXPECT_NEAR(fast.v, 4.0f, 1e-4f);
    e.clock.timeScale = 0;
    Frames(2);
    EXPECT_NEAR(scaled.v, 2.0f, 1e-4f) << "a paused game holds its tweens";
    EXPECT_NEAR(unscaled.v, 6.0f, 1e-4f);
}

TEST_F(TweenFixture, RotationModes) {
    Transform* spin = NewTransform("spin");
    // 360 degrees is the same orientation as 0, so the shortest way would not move at all; this
    // mode turns through the full angle. At 0.3 s that is 0.3 x 360 = 108 degrees.
    DOLocalRotate(spin, {0, 360, 0}, 1, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Transform* arm = NewTransform("arm");
    arm->localRotation = Quaternion::Euler(-90, 0, 0);
    DOLocalRotate(arm, {0, 0, 0}, 1)->SetEase(Ease::Linear);
    Frames(3);
    // 108 degrees about y: forward turned to the right.
    Vector3 f = spin->localRotation * Vector3::Forward();
    EXPECT_NEAR(f.x, std::sin(108 * kDeg2Rad), 1e-4f);
    EXPECT_NEAR(f.z, std::cos(108 * kDeg2Rad), 1e-4f);
    Frames(2);
    // The shortest way from -90 to 0 passes -45, not +135.
    EXPECT_NEAR(Quaternion::Angle(arm->localRotation, Quaternion::Euler(-45, 0, 0)), 0.0f, 0.05f);
    Frames(5);
    EXPECT_NEAR(Quaternion::Angle(spin->localRotation, Quaternion::Identity()), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(arm->localRotation, Quaternion::Identity()), 0.0f, 0.05f);
}

TEST_F(TweenFixture, IncrementalSpinKeepsTurning) {
    // The loading wheel: -360 about z each second, each turn adding to the last.
    Transform* wheel = NewTransform();
    DOLocalRotate(wheel, {0, 0, -360}, 1, RotateMode::FastBeyond360)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Incremental);
    Frames(25);  // 2.5 turns
    Vector3 up = wheel->localRotation * Vector3::Up();
    // 2.5 turns leave half a turn over, so up points down.
    EXPECT_NEAR(up.y, -1.0f, 1e-3f);
    // No id was set; the tween is found by its target transform.
    EXPECT_TRUE(DOTween::IsTweening(wheel));
}

TEST_F(TweenFixture, ValueKindsAndSnapping) {
    Vector2 v2;
    Color c = Color::Clear();
    Quaternion q;
    Vector3 snapped;
    DOTween::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{4, -2}, 1)->SetEase(Ease::Linear);
    // The colour starts fully clear, so half way green is 0.25 and alpha 0.5.
    DOTween::To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 1}, 1)->SetEase(Ease::Linear);
    DOTween::To([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0, 90, 0), 1)
        ->SetEase(Ease::Linear);
    DOTween::To([&] { return snapped; }, [&](Vector3 x) { snapped = x; }, Vector3{10, 0, 0}, 1)
        ->SetEase(Ease::Linear)
        ->SetSnapping();
    Frames(5);
    EXPECT_NEAR(v2.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v2.y, -1.0f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(snapped.x, 5.0f);
    // At 0.5 s the plain value is 5 with or without snapping. This tick takes it to 5.3, where
    // only a snapped value still reads 5.
    e.Tick(0.03f);
    EXPECT_FLOAT_EQ(snapped.x, 5.0f) << "5.3 snaps to 5";
}

TEST_F(TweenFixture, OvershootingEaseOnAQuaternionPassesTheEnd) {
    Quaternion q;
    DOTween::To([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0, 90, 0), 1)
        ->SetEase(Ease::OutBack);
    // At 0.7 the usual out-back curve is about 1.08, which is some 97 degrees.
    Frames(7);  // out-back is above 1 here
    // A rotation held between its two ends would stop at 90 and fail here.
    EXPECT_GT(q.EulerAngles().y, 90.5f);
}

}  // namespace
