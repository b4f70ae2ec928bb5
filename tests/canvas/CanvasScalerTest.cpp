/*
 * Checks how CanvasScaler turns a screen size into a scale factor, first by calling
 * ComputeScaleFactor directly, then through a canvas laid out on a larger screen.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"

using namespace engine;
using namespace canvastest;

TEST(CanvasScaler, FactorsForPhoneScreens) {
    Engine e;
    GameObject* g = GameObject::Create<RectTransform>("Root");
    auto* s = g->AddComponent<CanvasScaler>();
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    // Factors are relative to the 852 x 1386 design size. A match between 0 and 1 blends both
    // ratios in log2 space: 1080 x 2340 at 0.45 gives 2^(0.55 * 0.342 + 0.45 * 0.756), about
    // 1.442.
    const Case cases[] = {
        {{852, 1386}, 0, 1},
        {{852, 1386}, 1, 1},
        {{1080, 1920}, 1, 1920.0f / 1386},  // match height
        {{1080, 1920}, 0, 1080.0f / 852},   // match width
        {{1080, 2340},
         0.45f,
         std::pow(2.0f, 0.55f * std::log2(1080.0f / 852) + 0.45f * std::log2(2340.0f / 1386))},
        {{1536, 2048}, 1, 2048.0f / 1386},  // a tablet
    };
    for (const Case& c : cases) {
        s->matchWidthOrHeight = c.match;
        EXPECT_NEAR(s->ComputeScaleFactor(c.screen), c.factor, 1e-4) << c.screen.x << "x" << c.screen.y;
    }
    s->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s->scaleFactor = 2;
    EXPECT_EQ(s->ComputeScaleFactor({100, 100}), 2);
}

TEST(CanvasScaler, RootCanvasFillsTheScreenInCanvasUnits) {
    Engine e;
    Screen::Set(1080, 1920);
    Canvas* c = MakeCanvas();
    c->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    RectTransform* full = MakeRect("Full", c->transform(), {0, 0});
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    // MakeCanvas updated the canvas before the match was set to 1, so another frame must recompute
    // the factor.
    e.Tick(1 / 60.f);
    float sf = 1920.0f / 1386;
    EXPECT_NEAR(c->scaleFactor, sf, 1e-4);
    EXPECT_NEAR(full->rect().height, 1386, 1e-2) << "design height in canvas units";
    EXPECT_NEAR(full->rect().width, 1080 / sf, 1e-2);
    Vector3 corners[4];
    full->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 1e-2);
    EXPECT_NEAR(corners[2].x, 1080, 1e-2) << "overlay world units are screen pixels";
    EXPECT_NEAR(corners[2].y, 1920, 1e-2);
    // The size is set through a static call, not through e, so the design size is put back for
    // tests that count on it.
    Screen::Set(852, 1386);
}
