/*
 * Exercises the helpers around the screens: the counting label, grey-out, click and notch
 * handling, camera and canvas fitting, the text mesh effects, the frame rate display and the
 * screenshot. Mesh effects are called directly on hand-built quads, so positions and colours can
 * be predicted without a font or a layout. The fitting and frame rate tests change the global
 * screen size, which the components read, so the size has to be set before the component starts or
 * the next frame runs.
 */
#include <cmath>
#include <fstream>

#include "UiTestSupport.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Image.h"
#include "engine/core/Input.h"
#include "ui/CameraScreen.h"
#include "ui/CircleText.h"
#include "ui/ShiPei1_61.h"
#include "ui/ShiPei_61.h"
#include "ui/TextVerticalGradientThreeColor.h"
#include "ui/TextVerticalGradientTwoColor.h"
#include "ui/fps_61.h"

using namespace uitest;
using engine::Color;

namespace {

class HelpersTest : public UiTest {
protected:
    // A label-like mesh of n glyph quads, 20 wide, side by side from x0.
    static engine::VertexHelper Glyphs(int n, float x0 = 0, Color c = Color::White()) {
        engine::VertexHelper m;
        for (int i = 0; i < n; ++i) {
            float x = x0 + 20.0f * static_cast<float>(i);
            // Corners run clockwise from the top left: top left, top right, bottom right, bottom
            // left. The gradient and arc tests pick vertices by index and depend on this order.
            engine::UIVertex q[4];
            q[0].position = {x, 10, 0};
            q[1].position = {x + 20, 10, 0};
            q[2].position = {x + 20, -10, 0};
            q[3].position = {x, -10, 0};
            for (auto& v : q) v.color = c;
            m.AddUIVertexQuad(q);
        }
        return m;
    }
    template <class T>
    T* Effect() {
        // The object carries no text component; the effects tested this way work on the mesh
        // handed to ModifyMesh alone.
        return engine::GameObject::Create("Label")->AddComponent<T>();
    }
};

TEST_F(HelpersTest, CounterShowsWholeNumbersEndingOnTheTarget) {
    ui->OpenUI(EUITYPE::UITest);
    auto* screen = Screen(EUITYPE::UITest);
    auto* label = screen->gameObject->GetComponentInChildren<engine::Text>(true);
    const std::string before = label->text();
    std::vector<float> seen;
    bool done = false;
    screen->JumpScoreEffect(
        label, 0, 10, 0.5f, 0.2f, [&] { done = true; }, [&](float v) { seen.push_back(v); });
    // The two times passed in add up to 0.7 s. This first look falls inside the wait, and the next
    // one, at 0.8 s, is past the end.
    Advance(0.1f);
    EXPECT_EQ(label->text(), before) << "waits for its delay";
    Advance(0.7f);
    EXPECT_TRUE(done);
    EXPECT_EQ(label->text(), "10");
    ASSERT_FALSE(seen.empty());
    // The step callback receives the raw float, and its last value must be exactly the target, not
    // a value just short of it from the last frame.
    EXPECT_FLOAT_EQ(seen.back(), 10);
}

TEST_F(HelpersTest, GreyOutTouchesTextsOnlyWhenAsked) {
    ui->OpenUI(EUITYPE::UISet_61);
    auto* p = Screen<TestPopup>(EUITYPE::UISet_61);
    engine::Transform* btn = p->doubleBtn.Get();
    auto* image = btn->GetComponent<engine::Image>();
    auto* text = btn->gameObject->GetComponentInChildren<engine::Text>(true);
    // The second argument turns the grey state on or off, and the third extends it to the texts
    // below the node. The button stops reacting in either case.
    p->SetState(btn, true, false);
    EXPECT_FALSE(btn->GetComponent<engine::Button>()->interactable);
    // Stops the test here if no material was set, since the path is read through it below.
    ASSERT_TRUE(image->material);
    EXPECT_TRUE(image->grey());
    EXPECT_EQ(image->material->path, "shader/gray");
    EXPECT_FALSE(text->material);
    p->SetState(btn, true, true);
    EXPECT_TRUE(text->grey());
    // Restoring removes the grey material instead of setting another one, and it reaches the text
    // only because the third argument is true again.
    p->SetState(btn, false, true);
    EXPECT_TRUE(btn->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(image->material);
    EXPECT_FALSE(text->material);
}

TEST_F(HelpersTest, UnknownButtonsAndTheNotchShift) {
    ui->OpenUI(EUITYPE::UITest);
    auto* screen = Screen(EUITYPE::UITest);
    // A name no handler knows must end in a log line and nothing else.
    screen->ClickByName("btnNowhere");
    EXPECT_TRUE(log.Has("点击了btnNowhere未处理"));
    EXPECT_EQ(Sounds().PlayCount("button"), 0) << "ClickByName has no sound";

    auto* node = screen->gameObject->FindChild("Label")->transformAs<engine::RectTransform>();
    node->SetAnchoredPosition({5, 40});
    screen->ShiPeiNotchScreen(node);
    EXPECT_TRUE(log.Has("适配刘海屏！！0"));
    // The logged shift is 0 here, so the node has to keep the height it was given.
    EXPECT_EQ(node->anchoredPosition().y, 40);
}

TEST_F(HelpersTest, ScreenFits) {
    engine::Screen::Set(1080, 1920);
    auto* g = engine::GameObject::Create("Fit");
    auto* cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    auto* fit = g->AddComponent<ShiPei_61>();
    fit->Camera = cam;
    auto* node = engine::GameObject::Create("Node")->transform();
    node->localPosition.y = 100;
    fit->arrSiPeinode.emplace_back(node);
    Frame();
    EXPECT_NEAR(fit->offsetSize, 0.617f, 1e-3);
    EXPECT_NEAR(cam->orthographicSize, 9.917f, 1e-3);
    EXPECT_EQ(node->localPosition.y, 100) << "r <= 1.9 moves nothing";

    // A perspective camera widens its view the same way; fitting again (after a
    // resize) starts from the scene's own angle, so it never compounds.
    auto* eye = engine::GameObject::Create("Eye")->AddComponent<engine::Camera>();
    eye->orthographic = false;
    eye->fieldOfView = 55;
    fit->Camera2 = eye;
    for (int again = 0; again < 2; ++again) {
        // Start is called by hand because the frame above already ran it once, and the new camera
        // was assigned only afterwards.
        fit->Start();
        EXPECT_NEAR(eye->fieldOfView, 58.06f, 0.01f);
    }
    engine::Screen::Set(1000, 1000);  // wider than the design: the scene's own angle
    fit->Start();
    EXPECT_NEAR(eye->fieldOfView, 55, 1e-4f);
    engine::Screen::Set(1080, 1920);

    // A device clearly narrower than the design: half-way matching.
    engine::Screen::Set(720, 1600);
    auto* canvas = engine::GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // No frame runs before the check, so the matching is set while the component is being added.
    // The scaler and the screen size therefore have to be in place first.
    canvas->AddComponent<ShiPei1_61>();
    // 0.45 equals 720 / 1600, the width over the height. At 1080 x 1920 below, the result is 1 and
    // not that ratio.
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.45f);
    engine::Screen::Set(1080, 1920);
    auto* canvas2 = engine::GameObject::Create("Canvas2");
    auto* scaler2 = canvas2->AddComponent<engine::CanvasScaler>();
    canvas2->AddComponent<ShiPei1_61>();
    EXPECT_FLOAT_EQ(scaler2->matchWidthOrHeight, 1);
}

TEST_F(HelpersTest, TwoColourGradientRecoloursEveryGlyph) {
    auto* fx = Effect<TextVerticalGradientTwoColor>();
    auto mesh = Glyphs(3, 0, Color(0.5f, 0.5f, 0.5f, 1));
    // ModifyMesh changes the mesh in place, so a copy is needed to show that the positions stayed
    // put.
    auto before = mesh;
    fx->ModifyMesh(mesh);
    std::vector<engine::UIVertex> stream, old;
    mesh.GetUIVertexStream(stream);
    before.GetUIVertexStream(old);
    // Each glyph is two triangles of three vertices: 3 x 6 = 18.
    ASSERT_EQ(stream.size(), 18u);
    for (size_t i = 0; i < stream.size(); ++i) {
        size_t k = i % 6;
        // A quad is streamed as corners 0, 1, 2 and then 2, 3, 0. Places 0, 1 and 5 of each six
        // are therefore the two top corners, with the top left one appearing twice.
        bool top = k == 0 || k == 1 || k == 5;
        // The grey the glyphs came with must be gone: the gradient replaces the colour here and
        // does not blend with it.
        EXPECT_EQ(stream[i].color, top ? fx->colorTop : fx->colorBottom) << i;
        EXPECT_EQ(stream[i].position, old[i].position);
    }
}

TEST_F(HelpersTest, ThreeColourGradientSplitsGlyphsIntoBands) {
    auto* fx = Effect<TextVerticalGradientThreeColor>();
    auto mesh = Glyphs(1);
    fx->ModifyMesh(mesh);
    std::vector<engine::UIVertex> s;
    mesh.GetUIVertexStream(s);
    // The one glyph becomes two stacked quads, 2 x 6 = 12 vertices, so that the centre colour has
    // vertices of its own.
    ASSERT_EQ(s.size(), 12u);
    for (auto& v : s) {
        // The vertices lie at heights 10, 0 and -10, so limits at 5 and -5 separate the three rows
        // with room for rounding.
        Color want = v.position.y > 5 ? fx->colorTop : v.position.y < -5 ? fx->colorBottom : fx->colorCenter;
        EXPECT_EQ(v.color, want) << v.position.y;
    }
    EXPECT_EQ(s[2].position.y, 0) << "the middle line halves the glyph";

    // Multiplied: floor(a * b / 256) per 8-bit channel; white 255 x 255 -> 254.
    fx->MultiplyTextColor = true;
    fx->colorTop = Color(1, 1, 1, 1);
    auto tinted = Glyphs(1, 0, Color(1, 0, 0, 1));
    fx->ModifyMesh(tinted);
    tinted.GetUIVertexStream(s);
    EXPECT_NEAR(s[0].color.r, 254 / 255.0f, 1e-6);
    EXPECT_EQ(s[0].color.g, 0);
}

TEST_F(HelpersTest, CircleTextBendsGlyphsOntoTheArc) {
    auto* fx = Effect<CircleText>();
    fx->radius = 0;
    auto flat = Glyphs(2, -20);
    auto before = flat;
    fx->ModifyMesh(flat);
    EXPECT_EQ(flat.vertices[0].position, before.vertices[0].position) << "radius 0 leaves the mesh";

    fx->radius = 100;
    // With no spacing, the sideways offset of a glyph no longer turns it along the circle. The two
    // glyphs, centred at -10 and 10 before, land on the same spot.
    fx->spaceCoff = 0;
    auto arc = Glyphs(2, -20);
    fx->ModifyMesh(arc);
    // Every glyph centred at the top of the circle, upright.
    for (int g = 0; g < 2; ++g) {
        // The middle of two opposite corners is the centre of the quad, whatever its rotation.
        engine::Vector3 c = (arc.vertices[g * 4].position + arc.vertices[g * 4 + 2].position) * 0.5f;
        EXPECT_NEAR(c.x, 0, 1e-4);
        EXPECT_NEAR(c.y, 100, 1e-4);
        // The top left corner stays 10 above the centre, 100 + 10 = 110, so the glyph is neither
        // tilted nor scaled.
        EXPECT_NEAR(arc.vertices[g * 4].position.y, 110, 1e-3);
    }
}

TEST_F(HelpersTest, FrameRateAndScreenshot) {
    // Under a scaled UI tree, the rate still draws in screen pixels: its
    // rectangle's top-left corner at (width / 2 - 40, 200 from the top).
    auto* ui = engine::GameObject::Create<engine::RectTransform>("UI");
    ui->transform()->localScale = {0.5f, 0.5f, 1};
    auto* g = engine::GameObject::Create<engine::RectTransform>("Fps", ui->transform());
    auto* fps = g->AddComponent<fps_61>();
    for (int i = 0; i < 150; ++i) Frame();  // 2.5 s at 60 frames a second
    EXPECT_NEAR(fps->m_FPS, 60, 0.5);
    ASSERT_NE(fps->Label(), nullptr);
    EXPECT_EQ(fps->Label()->text(), "FPS: 60.0");
    EXPECT_EQ(fps->Label()->fontSize, 40);
    // One line in its 200-pixel rectangle, a three-digit rate too (a float's
    // full text, "60.00003", wrapped onto a second line).
    for (float rate : {fps->m_FPS, 143.96f}) {
        // Overwrites the measured rate to test the text alone: 143.96 is rounded to one decimal
        // and becomes 144.0.
        fps->m_FPS = rate;
        fps->Label()->SetText(fps->DisplayText());
        EXPECT_EQ(fps->Label()->Layout().lines.size(), 1u) << fps->DisplayText();
    }
    EXPECT_EQ(fps->DisplayText(), "FPS: 144.0");
    struct Size {
        int w, h;
    };
    for (Size sz : {Size{852, 1386}, Size{1600, 900}}) {
        engine::Screen::Set(sz.w, sz.h);
        // Gives the display time to follow the new size before it is measured.
        Frame();
        Frame();
        auto* rt = fps->Label()->gameObject->transformAs<engine::RectTransform>();
        const engine::Vector3 corner = rt->position();  // the pivot is the top-left corner
        // For 852 x 1386 the corner is at 852 / 2 - 40 = 386 and 1386 - 200 = 1186; for 1600 x 900
        // it is at 760 and 700.
        EXPECT_NEAR(corner.x, sz.w / 2.0f - 40, 1e-3f) << sz.w;
        EXPECT_NEAR(corner.y, sz.h - 200.0f, 1e-3f) << sz.h;
        // The local width times the total scale is the width on screen, which must stay 200
        // although the parent is scaled by half.
        EXPECT_NEAR(rt->rect().width * rt->lossyScale().x, 200, 1e-3f);
    }
    engine::Screen::Set(852, 1386);
    g->SetActive(false);
    EXPECT_FALSE(fps->Label()->gameObject->activeInHierarchy()) << "the overlay goes with the display";

    engine::Paths::SetDataDir(root / "data");
    auto* shot = engine::GameObject::Create("Shot")->AddComponent<CameraScreen>();
    // The number becomes the file name, 3.png, in the data directory set above.
    shot->i = 3;
    Frame();
    // The key is fed before the frame, so that frame's update is the one that sees it and writes
    // the picture.
    engine::Input::FeedKey(engine::Key::A);
    Frame();
    EXPECT_TRUE(log.Has("write a pic"));
    std::ifstream png(root / "data/3.png", std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison
    // skips the first byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
