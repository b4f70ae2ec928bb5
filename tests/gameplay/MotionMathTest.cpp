// The trajectory maths, the steering and the level-to-template mapping: pure
// functions whose numbers the levels are designed on.

#include <gtest/gtest.h>

#include "gameplay/MainManager.h"
#include "gameplay/ParabolaExtension.h"
#include "gameplay/PlayController.h"

using engine::Vector3;

namespace {

TEST(ParabolaExtension, WorkedExampleAdvancesHalfAUnitEachPhysicsStep) {
    auto pts = ParabolaExtension::CalculateMovement({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 4, 3, {0, 0, 25},
                                                    {0, 0, 1}, 1, 0, 0.02f);
    ASSERT_EQ(pts.size(), 4u);
    const float expected[] = {1.5012f, 3.0024f, 4.5036f, 6.0048f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pts[i].z, expected[i], 1e-4f) << "point " << i;
        EXPECT_EQ(pts[i].x, 0);
        EXPECT_EQ(pts[i].y, 0);
    }
}

TEST(ParabolaExtension, StepSpacingRoundsUpToWholePhysicsSteps) {
    // One physics step at 1 unit/s over dt 0.02 moves 0.02.
    struct Case {
        float timeBeteenStep;
        float firstZ;
    } cases[] = {{0, 0}, {-1, 0}, {0.5f, 0.02f}, {1, 0.02f}, {2.5f, 0.06f}, {3, 0.06f}};
    for (auto c : cases) {
        auto pts = ParabolaExtension::CalculateMovement({0, 0, 0}, {0, 0, 1}, {0, 0, 0}, 3, c.timeBeteenStep,
                                                        {0, 0, 0}, {0, 0, 0}, 1, 0, 0.02f);
        ASSERT_EQ(pts.size(), 3u);
        EXPECT_NEAR(pts[0].z, c.firstZ, 1e-6f) << "timeBeteenStep " << c.timeBeteenStep;
        EXPECT_NEAR(pts[2].z, 3 * c.firstZ, 1e-6f) << "timeBeteenStep " << c.timeBeteenStep;
    }
}

TEST(ParabolaExtension, DragThatStopsTheBodyLeavesOnlyTheAccelerationTerm) {
    // drag x dt = 1: velocity is zero after every step; each step adds a dt^2 / 2.
    auto pts = ParabolaExtension::CalculateMovement({1, 2, 3}, {5, 5, 5}, {0, -10, 0}, 2, 1, {0, 0, 25},
                                                    {0, 0, 1}, 1, 50, 0.02f);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].y, 2 - 0.002f, 1e-6f);
    EXPECT_NEAR(pts[1].y, 2 - 0.004f, 1e-6f);
    EXPECT_FLOAT_EQ(pts[1].x, 1);
    EXPECT_FLOAT_EQ(pts[1].z, 3);
}

TEST(ParabolaExtension, EdgeCountsAndBadMass) {
    EXPECT_TRUE(ParabolaExtension::CalculateMovement({}, {}, {}, 0, 2, {0, 0, 25}, {}, 1, 0, 0.02f).empty());
    EXPECT_TRUE(ParabolaExtension::CalculateMovement({}, {}, {}, -3, 2, {0, 0, 25}, {}, 1, 0, 0.02f).empty());
    // Mass 0 in a template is taken as 1 instead of filling the curve with NaN.
    auto pts = ParabolaExtension::CalculateMovement({}, {}, {}, 2, 1, {0, 0, 25}, {0, 0, 1}, 0, 0, 0.02f);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[1].z, 2 * 25.02f * 0.02f, 1e-5f);
}

TEST(PlayControllerSteering, FingerPositionsGiveTheDocumentedAims) {
    struct Case {
        float fingerX, yaw;
        Vector3 g;
        float drift;
    } cases[] = {
        {100, 18, {-6, 0, -2.93f}, -90},
        {-400, -45, {15, 0, -5.08f}, 90},  // both clamps
        {0, 0, {0, 0, 0}, 90},             // the centre line drifts +90
    };
    for (auto c : cases) {
        auto s = PlayController::SteeringFor(c.fingerX);
        EXPECT_NEAR(s.yaw, c.yaw, 1e-4f) << "finger " << c.fingerX;
        EXPECT_NEAR(s.g.x, c.g.x, 1e-4f) << "finger " << c.fingerX;
        EXPECT_NEAR(s.g.z, c.g.z, 0.01f) << "finger " << c.fingerX;
        EXPECT_EQ(s.drift, c.drift) << "finger " << c.fingerX;
    }
}

TEST(MainManagerTemplates, LevelsLoopOverTheLaterTemplates) {
    struct Case {
        int level, total, loop, templateIndex;
    } cases[] = {
        {0, 50, 10, 0},
        {49, 50, 10, 49},
        {50, 50, 10, 10},
        {89, 50, 10, 49},
        {90, 50, 10, 10},
        {39, 40, 10, 39},
        {40, 40, 10, 10},
        {1000, 40, 10, 10 + (960 % 30)},
        // A loop start at or past the end loops over everything instead of dividing by zero.
        {45, 40, 40, 5},
    };
    for (auto c : cases)
        EXPECT_EQ(MainManager::TemplateIndexFor(c.level, c.total, c.loop), c.templateIndex)
            << "level " << c.level << " of " << c.total << " looping from " << c.loop;
}

}  // namespace
