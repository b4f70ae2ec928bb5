/*
 * Checks what the canvas hands to the renderer, using the null renderer as a recorder. Each test
 * builds a few widgets, ticks the engine and reads the list kept in the renderer's last member.
 * That list is only filled while keepDrawLists is set, so the flag has to be on before the tick
 * whose output is examined. The screen has the design size, so canvas units and pixels agree in
 * the expected numbers.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/Text.h"
#include "engine/render/RenderModule.h"

using namespace engine;
using namespace canvastest;

// The null renderer builds no list unless asked to keep one.
NullRenderer* KeepDrawLists() {
    // Null() may give no renderer, in which case nothing is switched on and the caller gets null.
    // It needs a live Engine, so the tests call it after creating one.
    NullRenderer* r = RenderModule::Ensure().Null();
    if (r) r->keepDrawLists = true;
    return r;
}

TEST(CanvasDraw, NothingIsBuiltUnlessAsked) {
    Engine e;
    Canvas* c = MakeCanvas();
    MakeRect("box", c->transform(), {40, 40}, {0, 0})->gameObject->AddComponent<Image>();
    e.Tick(1 / 60.f);
    NullRenderer* r = RenderModule::Ensure().Null();
    ASSERT_TRUE(r);
    // The frame is counted even though no list is built or submitted; only the flag set below
    // changes that.
    EXPECT_EQ(r->frames, 1);
    EXPECT_EQ(r->submits, 0);
    EXPECT_TRUE(RenderModule::Ensure().LastList().sprites.empty());
    r->keepDrawLists = true;
    e.Tick(1 / 60.f);
    EXPECT_EQ(r->submits, 1);
    EXPECT_EQ(r->last.sprites.size(), 1u);
}

TEST(CanvasDraw, FilledImagesCarryFillAmountAndGroupAlpha) {
    Engine e;
    KeepDrawLists();
    Canvas* c = MakeCanvas();
    RectTransform* bar = MakeRect("bar", c->transform(), {400, 20}, {0, -100});
    auto* img = bar->gameObject->AddComponent<Image>();
    img->sprite = Sprite::Create("UIRes/bar", 40, 20);
    img->type = Image::Type::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->SetFillAmount(2.0f / 3);
    img->color = {1, 0, 0, 1};
    c->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    e.Tick(1 / 60.f);

    NullRenderer* r = RenderModule::Ensure().Null();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->last.sprites.size(), 1u);
    const SpriteQuad& q = r->last.sprites[0];
    EXPECT_EQ(q.texture, "UIRes/bar");
    EXPECT_EQ(q.fillMethod, FillMethod::Horizontal);
    EXPECT_NEAR(q.fillAmount, 2.0f / 3, 1e-6);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-6) << "group alpha multiplies";
    // Bounds start at the lower left corner. The bar's centre is at (426, 693 - 100), so x is 426
    // - 200 = 226 and y is 593 - 10 = 583.
    EXPECT_NEAR(q.bounds.x, 226, 1e-3);
    EXPECT_NEAR(q.bounds.y, 583, 1e-3);
    // The quad keeps its full width at two thirds fill; the cut travels separately in fillAmount.
    EXPECT_NEAR(q.bounds.width, 400, 1e-3);

    img->SetFillAmount(-1);
    EXPECT_EQ(img->fillAmount(), 0) << "clamped";
    e.Tick(1 / 60.f);
    EXPECT_TRUE(r->last.sprites.empty()) << "an empty fill draws nothing";

    // Grey material, native size, and a mask that clips children.
    img->SetFillAmount(1);
    img->material = Material::Load("shader/gray");
    ASSERT_TRUE(img->material);
    img->SetNativeSize();
    EXPECT_EQ(bar->sizeDelta, (Vector2{40, 20}));
    bar->gameObject->AddComponent<Mask>();
    RectTransform* child = MakeRect("child", bar, {10, 10});
    child->gameObject->AddComponent<Image>();
    e.Tick(1 / 60.f);
    // The parent comes first in the list. The mask's own image is not clipped, only its child, and
    // the clip is the parent's rect after SetNativeSize, hence 40 wide.
    ASSERT_EQ(r->last.sprites.size(), 2u);
    EXPECT_TRUE(r->last.sprites[0].grey);
    EXPECT_FALSE(r->last.sprites[0].clipped);
    EXPECT_TRUE(r->last.sprites[1].clipped);
    EXPECT_NEAR(r->last.sprites[1].clip.width, 40, 1e-3);
}

TEST(CanvasDraw, SlicedImageIsNineQuadsAndTextIsGlyphRuns) {
    Engine e;
    KeepDrawLists();
    Canvas* c = MakeCanvas();
    RectTransform* panel = MakeRect("panel", c->transform(), {300, 200});
    auto* img = panel->gameObject->AddComponent<Image>();
    img->sprite = Sprite::Create("UIRes/panel", 64, 64);
    img->sprite->border = {16, 16, 16, 16};
    img->type = Image::Type::Sliced;
    RectTransform* label = MakeRect("label", panel, {300, 60});
    auto* t = label->gameObject->AddComponent<Text>();
    t->SetText("Hi #uthere#u");
    t->fontSize = 30;
    e.Tick(1 / 60.f);
    NullRenderer* r = RenderModule::Ensure().Null();
    // The label has no Image, so these nine all come from the panel; its glyphs go to the separate
    // texts list.
    EXPECT_EQ(r->last.sprites.size(), 9u);
    EXPECT_NEAR(r->last.sprites[0].bounds.width, 16, 1e-3) << "corners keep their pixel size";
    // The second quad is the stretched middle of an edge row: 300 less two 16 pixel borders is
    // 268.
    EXPECT_NEAR(r->last.sprites[1].bounds.width, 300 - 32, 1e-3);
    // The #u marks switch underlining and are not drawn, and the space is not counted: 2 + 5 = 7.
    EXPECT_EQ(r->glyphs, 7u) << "visible glyphs of \"Hithere\"";
    ASSERT_GE(r->last.texts.size(), 2u) << "glyphs and an underline bar";
    EXPECT_FALSE(r->last.atlases.empty());
    EXPECT_TRUE(r->last.atlases[0].pixels == nullptr) << "null renderer drops pixel pointers";
}
