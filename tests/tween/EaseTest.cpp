/*
 * Compares the easing curves with independently computed values, then checks their optional
 * arguments and how tweens use them. The first tests call the curve function directly with a time,
 * a duration and sometimes amplitude and period; the fixture tests reach it through SetEase and
 * frames of 0.1 s. For the back curves the amplitude argument is the overshoot, for the elastic
 * ones it scales the swing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenTestSupport.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// One curve and its four values; the order must match the times listed in the first test, which
// reads both by the same index.
struct EaseRow {
    Ease ease;
    float expected[4];  // at t = 0.1, 0.25, 0.5, 0.8 of a unit duration
};

// Penner's curves evaluated independently (textbook forms, double precision)
// with the default overshoot 1.70158 and period 0.3 (0.45 for in-out elastic).
const EaseRow kRows[] = {
    {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.8f}},
    {Ease::InSine, {0.01231166f, 0.07612047f, 0.2928932f, 0.690983f}},
    {Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9510565f}},
    {Ease::InOutSine, {0.02447174f, 0.1464466f, 0.5f, 0.9045085f}},
    {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.64f}},
    {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.96f}},
    {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.92f}},
    {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.512f}},
    {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.992f}},
    {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.968f}},
    {Ease::InQuart, {0.0001f, 0.00390625f, 0.0625f, 0.4096f}},
    {Ease::OutQuart, {0.3439f, 0.6835938f, 0.9375f, 0.9984f}},
    {Ease::InOutQuart, {0.0008f, 0.03125f, 0.5f, 0.9872f}},
    {Ease::InQuint, {1e-05f, 0.0009765625f, 0.03125f, 0.32768f}},
    {Ease::OutQuint, {0.40951f, 0.7626953f, 0.96875f, 0.99968f}},
    {Ease::InOutQuint, {0.00016f, 0.015625f, 0.5f, 0.99488f}},
    {Ease::InExpo, {0.001953125f, 0.005524272f, 0.03125f, 0.25f}},
    {Ease::OutExpo, {0.5f, 0.8232233f, 0.96875f, 0.9960938f}},
    {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.9921875f}},
    {Ease::InCirc, {0.005012563f, 0.03175416f, 0.1339746f, 0.4f}},
    {Ease::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9797959f}},
    {Ease::InOutCirc, {0.01010205f, 0.0669873f, 0.5f, 0.9582576f}},
    {Ease::InElastic, {0.001953125f, -0.005524272f, -0.05288374f, -0.4230699f}},
    {Ease::OutElastic, {1.84614f, 0.7008444f, 0.9783663f, 0.9972958f}},
    {Ease::InOutElastic, {-0.002308911f, 0.02579667f, 0.5f, 1.013221f}},
    {Ease::InBack, {-0.01431422f, -0.06413656f, -0.0876975f, 0.2941978f}},
    {Ease::OutBack, {0.408828f, 0.8174097f, 1.087697f, 1.046451f}},
    {Ease::InOutBack, {-0.03751855f, -0.09968184f, 0.5f, 1.092556f}},
    {Ease::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.6975f}},
    {Ease::OutBounce, {0.075625f, 0.4726562f, 0.765625f, 0.94f}},
    {Ease::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.88625f}},
};

TEST(Ease, EveryCurveMatchesPennerAndIsDurationInvariant) {
    const float ts[4] = {0.1f, 0.25f, 0.5f, 0.8f};
    for (const EaseRow& row : kRows) {
        SCOPED_TRACE(Easing::Name(row.ease));
        // The ends must be met, also by curves whose formula misses them: 2^(10(t - 1)) gives
        // about 0.00098 at t = 0, not 0.
        EXPECT_FLOAT_EQ(Easing::Evaluate(row.ease, 0, 1), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(row.ease, 1, 1), 1.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(Easing::Evaluate(row.ease, ts[i], 1), row.expected[i], 2e-5f) << "t=" << ts[i];
            // Same fraction of a 2.5 s tween: elastic periods scale with the duration.
            EXPECT_NEAR(Easing::Evaluate(row.ease, ts[i] * 2.5f, 2.5f), row.expected[i], 5e-5f)
                << "t=" << ts[i];
        }
    }
}

TEST(Ease, ElasticArgumentDefaults) {
    const float d = 2.0f;
    // Times within the 2 s duration, so the default period is 0.6 s for in and out and 0.9 s for
    // in-out.
    for (float t : {0.1f, 0.37f, 0.9f, 1.4f}) {
        SCOPED_TRACE(t);
        // Period 0 is 0.3 x duration, and 0.45 x for in-out.
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, t, d, 1, 0),
                        Easing::Evaluate(Ease::OutElastic, t, d, 1, 0.6f));
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InElastic, t, d, 1, 0),
                        Easing::Evaluate(Ease::InElastic, t, d, 1, 0.6f));
        EXPECT_NEAR(Easing::Evaluate(Ease::InOutElastic, t, d, 1, 0),
                    Easing::Evaluate(Ease::InOutElastic, t, d, 1, 0.9f), 1e-6f);
        // The pop-ups' "amplitude 0" behaves exactly like amplitude 1 (shift = period / 4).
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, t, d, 0, 0),
                        Easing::Evaluate(Ease::OutElastic, t, d, 1, 0));
        // A quarter period of shift, 0.15 s here, makes the curve start at 0, since the sine is
        // then -1 and the factor before it 1.
        float p = 0.3f * d, s = p / 4, u = t / d;
        // At t = 0.9, u is 0.45 and the sine has made 1.25 turns, so it is 1 and the value is
        // 2^-4.5 + 1, about 1.0442.
        float expected = std::pow(2.0f, -10 * u) * std::sin((u * d - s) * 6.2831853f / p) + 1;
        EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, t, d, 0, 0), expected, 1e-5f);
        // Above 1 the amplitude scales the swing with shift = p / 2pi * asin(1 / a).
        float s2 = p / 6.2831853f * std::asin(0.5f);
        // asin(0.5) is a twelfth of a turn, so the shift is 0.05 s. At t = 0.1 the sine is 0.5 and
        // the value is 2 * 2^-0.5 * 0.5 + 1, about 1.7071.
        float expected2 = 2 * std::pow(2.0f, -10 * u) * std::sin((u * d - s2) * 6.2831853f / p) + 1;
        EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, t, d, 2, 0), expected2, 1e-5f);
    }
}

TEST(Ease, BackOvershootArgument) {
    for (float t : {0.2f, 0.5f, 0.7f}) {
        // The default overshoot 1.70158 written out. At t = 0.5 it gives -0.35079 * 0.25 =
        // -0.0876975, the same value as in the table.
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InBack, t, 1), (2.70158f * t - 1.70158f) * t * t);
        // In-back with overshoot 0.8, as the pop-up close uses it.
        EXPECT_NEAR(Easing::Evaluate(Ease::InBack, t, 1, 0.8f), (1.8f * t - 0.8f) * t * t, 1e-6f);
        // Bounce ignores both arguments.
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBounce, t, 1, 0, 0),
                        Easing::Evaluate(Ease::OutBounce, t, 1));
    }
    // Out-back with overshoot 0.1 (the lucky-draw strips) barely passes the end.
    float peak = 0;
    // The curve is above 1 in the last tenth of the way only, from about t = 0.91, and peaks near
    // 1.00012 at t = 0.94. Steps of 0.01 are fine enough to hit that stretch.
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.0f, 1, 0.1f));
    EXPECT_GT(peak, 1.0f);
    EXPECT_LT(peak, 1.01f);
}

using tweentest::TweenFixture;

TEST_F(TweenFixture, DefaultEasesAndOneArgumentSetEaseKeepsArguments) {
    float v = 0;
    Tween* t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f);
    // Half of the duration: out-quad is at 0.75 there, where a linear tween would have reached 5.
    Frames(5);
    EXPECT_NEAR(v, 7.5f, 1e-4f) << "tweens default to out-quad";

    float w = 0;
    Sequence* s = DOTween::Sequence();
    // The inner tween is set to linear, so an ease on the sequence itself would show as a value
    // other than 5.
    s->Append(DOTween::To([&] { return w; }, [&](float x) { w = x; }, 10.0f, 1.0f)->SetEase(Ease::Linear));
    EXPECT_EQ(s->GetEase(), Ease::Linear) << "sequences run linear";
    Frames(5);
    EXPECT_NEAR(w, 5.0f, 1e-4f);

    // The first tween has finished by now, and the variable is reused for a fresh one with
    // untouched defaults.
    t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(t->Amplitude(), 1.70158f);
    EXPECT_FLOAT_EQ(t->Period(), 0.0f);
    // The second call names just a curve: it replaces the ease and leaves the 0.5 and 0.2 of the
    // first call in place.
    t->SetEase(Ease::OutElastic, 0.5f, 0.2f)->SetEase(Ease::InBack);
    EXPECT_EQ(t->GetEase(), Ease::InBack);
    EXPECT_FLOAT_EQ(t->Amplitude(), 0.5f);
    EXPECT_FLOAT_EQ(t->Period(), 0.2f);
}

TEST_F(TweenFixture, CustomEaseFunction) {
    float v = 0;
    DOTween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
        ->SetEase(
            [](float time, float duration, float, float) { return time < duration * 0.5f ? 0.0f : 1.0f; });
    // 0.4 s, before the step at 0.5 s, and then 0.6 s, after it; the frame that falls on the step
    // itself is not checked, as rounding could put it on either side.
    Frames(4);
    EXPECT_FLOAT_EQ(v, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(v, 10.0f);
}

}  // namespace
