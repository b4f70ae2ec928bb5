/*
 * Steps an engine in fixed ticks and compares path, shake and punch tweens with values worked out
 * by hand. A path tween is followed from DOPath through the ticks to the transform's position and
 * facing, and its Path() is read only after a first tick. One test builds a TweenPath directly and
 * needs no engine. The shake tests look at the generated offsets and at the transform those
 * offsets move, which has to end where it began.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TweenTestSupport.h"
#include "engine/tween/TweenPath.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

float Dist(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b);
}

TEST_F(TweenFixture, LinearPathMovesAtConstantSpeedAndFacesItsSegment) {
    Transform* t = NewTransform();
    PathTween* p = DOPath(t, {{3, 0, 0}, {3, 1, 0}}, 1)->SetEase(Ease::Linear);
    p->SetLookAt(0);
    // The path is 3 + 1 = 4 units long, so 0.5 s of 1 s is 2 units along. Progress by waypoint
    // rather than by distance would already be at the corner (3, 0, 0).
    Frames(5);  // half of 4 units
    EXPECT_NEAR(Dist(t->position(), {2, 0, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(Dist(t->forward(), {1, 0, 0}), 0.0f, 1e-4f);
    // 0.5 + 0.375 = 0.875 s gives 3.5 units: 3 on the first segment and 0.5 up the second, so the
    // facing has turned to +y.
    e.Tick(0.375f);  // 3.5 units along
    EXPECT_NEAR(Dist(t->position(), {3, 0.5f, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(Dist(t->forward(), {0, 1, 0}), 0.0f, 1e-4f);
    EXPECT_EQ(p->Path().Points().size(), 3u) << "the start position became waypoint 0";
}

TEST_F(TweenFixture, StartOnTheFirstWaypointIsNotDoubled) {
    Transform* t = NewTransform();
    t->SetPosition({1, 0, 0});
    PathTween* p = DOPath(t, {{1, 0, 0}, {1, 0, 5}}, 1);
    Frames(1);
    // The count is what tells: a doubled start would add a segment of length zero and leave the
    // length at 5.
    EXPECT_EQ(p->Path().Points().size(), 2u);
    EXPECT_FLOAT_EQ(p->Path().Length(), 5.0f);
}

TEST(TweenPath, CatmullRomPassesThroughEveryWaypointAndMeasuresItsLength) {
    std::vector<Vector3> pts{{0, 0, 0}, {4, 0, 2}, {6, 0, 8}, {2, 0, 10}, {0, 0, 6}};
    TweenPath path;
    path.Build(pts, PathType::CatmullRom, 30);
    // Whole parameters fall on the waypoints, and the fraction between them runs along one
    // segment.
    for (size_t i = 0; i < pts.size(); ++i)
        EXPECT_NEAR(Dist(path.PointAtParam(static_cast<float>(i)), pts[i]), 0.0f, 1e-5f) << i;
    float chords = 0;
    for (size_t i = 1; i < pts.size(); ++i) chords += Dist(pts[i - 1], pts[i]);
    EXPECT_GT(path.Length(), chords) << "the curve is longer than its chords";
    EXPECT_LT(path.Length(), chords * 1.25f);
    // Finer sampling changes the length only a little: 30 chords a segment is plenty.
    TweenPath fine;
    // Ten times the samples; the two lengths may differ by a thousandth at most.
    fine.Build(pts, PathType::CatmullRom, 300);
    EXPECT_NEAR(path.Length(), fine.Length(), fine.Length() * 1e-3f);
    // The open ends mirror their neighbour: the curve leaves along the first chord.
    Vector3 d = (path.PointAtParam(0.01f) - pts[0]).Normalized();
    // A dot product of unit vectors above 0.99 means the two directions are within about 8
    // degrees.
    EXPECT_GT(Vector3::Dot(d, (pts[1] - pts[0]).Normalized()), 0.99f);
}

TEST_F(TweenFixture, CatmullRomTweenHasConstantSpeedAndVisitsTheWaypoints) {
    std::vector<Vector3> pts{{4, 0, 2}, {6, 0, 8}, {2, 0, 10}, {0, 0, 6}};
    Transform* t = NewTransform();
    // With SetSpeedBased the 20 is units per second, not seconds, so the duration is known only
    // once the path has been measured.
    PathTween* p = DOPath(t, pts, 20, PathType::CatmullRom, PathMode::Full3D, 30)
                       ->SetSpeedBased()
                       ->SetEase(Ease::Linear)
                       ->SetLookAt(-0.5f);
    // Small frames keep each step, 20 / 240 = 0.083 units, close to the curve, so the straight
    // distance between two frames can stand for the distance travelled.
    const float dt = 1 / 240.0f;
    Frames(1, dt);
    float expected = p->Path().Length() / 20;
    EXPECT_NEAR(p->Duration(), expected, 1e-5f) << "length / speed";
    std::vector<float> steps;
    std::vector<float> nearest(pts.size(), 1e9f);
    Vector3 last = t->position();
    while (p->IsActive()) {
        Frames(1, dt);
        Vector3 now = t->position();
        steps.push_back(Dist(last, now));
        // A frame that hardly moves has no usable direction to compare with.
        if (steps.back() > 1e-4f) {
            // Faces its direction of travel.
            EXPECT_GT(Vector3::Dot(t->forward(), (now - last).Normalized()), 0.99f);
        }
        for (size_t i = 0; i < pts.size(); ++i) nearest[i] = std::min(nearest[i], Dist(now, pts[i]));
        last = now;
    }
    steps.pop_back();  // the final, partial frame
    // Slowest and fastest full frame must both lie within 3 percent of 0.083 units. The partial
    // last step had to go first, or it would be taken as the minimum.
    auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_NEAR(*lo, 20 * dt, 20 * dt * 0.03f);
    EXPECT_NEAR(*hi, 20 * dt, 20 * dt * 0.03f);
    // A waypoint may fall between two frames, so the nearest sample need only be within one step
    // of it.
    for (size_t i = 0; i < pts.size(); ++i) EXPECT_LT(nearest[i], 20 * dt) << "waypoint " << i;
    EXPECT_NEAR(Dist(t->position(), pts.back()), 0.0f, 1e-5f);
}

TEST_F(TweenFixture, PathLoopsAndLocalPaths) {
    Transform* parent = NewTransform("parent");
    parent->SetPosition({10, 0, 0});
    Transform* car = GameObject::Create("car", parent)->transform();
    DOLocalPath(car, {{0, 0, 0}, {0, 0, 4}}, 1)->SetEase(Ease::Linear)->SetLoops(-1)->SetDelay(0.2f);
    // Two frames use up the 0.2 s delay. The car still has the parent's x of 10 in world space,
    // because the waypoints are local.
    Frames(2);
    EXPECT_NEAR(car->position().x, 10.0f, 1e-5f);
    Frames(5);  // 0.5 into the first run
    EXPECT_NEAR(car->localPosition.z, 2.0f, 1e-4f);
    // Exactly one loop later the car is at the same place. A delay repeated on each loop would
    // leave it 0.3 s in, at z = 1.2.
    Frames(10);  // restarted without waiting again
    EXPECT_NEAR(car->localPosition.z, 2.0f, 1e-4f);
}

TEST_F(TweenFixture, ShakeFollowsTheRecipeAndReturnsHome) {
    // The crash camera shake: 0.35 s, strength 1, vibrato 10, randomness 90, fading.
    Transform* cam = NewTransform("cam");
    cam->localPosition = {0, 5, -10};
    ArrayTween* s = DOShakePosition(cam, 0.35f, 1, 10, 90, false, true);
    ASSERT_EQ(s->Offsets().size(), 3u) << "floor(10 x 0.35) segments";
    const auto& d = s->SegmentDurations();
    // Segments last longer as the shake fades, in the ratio 1 : 2 : 3 over a sum of 6. That is
    // about 0.058, 0.117 and 0.175 s, together 0.35 s.
    EXPECT_NEAR(d[0], 0.35f / 6, 1e-6f);
    EXPECT_NEAR(d[1], 0.35f * 2 / 6, 1e-6f);
    EXPECT_NEAR(d[2], 0.35f * 3 / 6, 1e-6f);
    EXPECT_NEAR(s->Offsets()[0].Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(s->Offsets()[1].Magnitude(), 1.0f - 1.0f / 3, 1e-5f) << "fades by strength / segments";
    // The last offset is exactly zero, which is what brings the camera home.
    EXPECT_EQ(s->Offsets()[2], Vector3{});
    float furthest = 0;
    // 40 ticks of 0.01 s make 0.4 s, enough to outlast the 0.35 s shake.
    for (int i = 0; i < 40; ++i) {
        e.Tick(0.01f);
        furthest = std::max(furthest, Dist(cam->localPosition, {0, 5, -10}));
    }
    EXPECT_GT(furthest, 0.5f);
    EXPECT_EQ(cam->localPosition, (Vector3{0, 5, -10})) << "home again";
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenFixture, ShakeIsSeededAndRandomnessZeroStaysOnOneLine) {
    // Seeds again before each shake so that both draw the same random numbers, and copies the
    // offsets out before the tween is killed.
    auto offsets = [&](float randomness, bool fade) {
        e.random.Seed(1234);
        ArrayTween* s = DOShakePosition(NewTransform(), 1, 2, 10, randomness, false, fade);
        std::vector<Vector3> o = s->Offsets();
        s->Kill();
        return o;
    };
    EXPECT_EQ(offsets(90, true), offsets(90, true)) << "same seed, same shake";
    std::vector<Vector3> line = offsets(0, false);
    ASSERT_EQ(line.size(), 10u);
    // Stops after the pair 7 and 8, so the last offset, index 9, takes no part in the checks for
    // length and reversal. Writing i + 2 also avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 2 < line.size(); ++i) {
        EXPECT_NEAR(line[i].Magnitude(), 2.0f, 1e-4f) << "no fade";
        // The cross product of parallel vectors is zero, so every swing checked lies on the line
        // of the first.
        EXPECT_NEAR(Vector3::Cross(line[i], line[0]).Magnitude(), 0.0f, 1e-3f) << i;
        EXPECT_LT(Vector3::Dot(line[i], line[i + 1]), 0.0f) << "each swing reverses the last";
    }
}

TEST_F(TweenFixture, SnappedShakeAndPunchScale) {
    Transform* t = NewTransform();
    t->localPosition = {10, 10, 0};
    DOShakePosition(t, 0.5f, 30, 10, 90, true, true);
    Transform* b = NewTransform("button");
    DOPunchScale(b, {0.2f, 0.2f, 0.2f}, 0.5f);
    bool sawBigger = false;
    // Ten ticks of 0.05 s end exactly with both 0.5 s tweens, so the checks after the loop see the
    // resting values.
    for (int i = 0; i < 10; ++i) {
        e.Tick(0.05f);
        Vector3 p = t->localPosition;
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        // The punch ends at scale 1 again, so its growth can only be caught on the way.
        if (b->localScale.x > 1.05f) sawBigger = true;
    }
    EXPECT_TRUE(sawBigger);
    EXPECT_EQ(t->localPosition, (Vector3{10, 10, 0}));
    EXPECT_NEAR(Dist(b->localScale, Vector3::One()), 0.0f, 1e-6f);
}

}  // namespace
