// The window's renderer on real content: the loading screen, a level being
// aimed and crashed, every screen template that exists, and the renderer's
// own rules (repeat sampling, see-through meshes).

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "GlFixture.h"
#include "app/App_61.h"
#include "engine/canvas/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneRenderer.h"
#include "gameplay/GameState.h"
#include "gameplay/MainManager.h"
#include "ui/UIEnums.h"
#include "ui/UIManager.h"

namespace desktop_test {
namespace {

// Walks the tree depth first and stops at an inactive object, so a child whose own flag is on is
// not counted under a parent that is off. The root itself counts too. The name must match in full.
int ActiveNamed(const engine::GameObject& g, const std::string& name) {
    if (!g.activeSelf()) return 0;
    int n = g.name == name ? 1 : 0;
    for (auto& c : g.Children()) n += ActiveNamed(*c, name);
    return n;
}

// Gives 0 when there is no manager or no level object, so a check for 0 markers says nothing about
// whether a level is loaded.
int ActiveMarkers() {
    MainManager* mm = MainManager::Instance();
    engine::GameObject* level = mm ? mm->_currentLevelObj.Get() : nullptr;
    return level ? ActiveNamed(*level, "Arrow") : 0;
}

// Looks at two separate traces of a failed picture: the message in the captured log and the
// renderer's own counter. The log is searched as a whole, so a picture that went missing at any
// time since capture began still fails the test.
void ExpectNoMissingPictures(const engine::LogCapture& log, const GlRenderer& gl) {
    EXPECT_FALSE(log.Contains("picture not found or unreadable")) << "a named picture is missing";
    EXPECT_EQ(gl.missingPictures, 0);
}

// [SECTION] the renderer alone

using RendererTest = GlTest;

// A rectangle repeats when either end of it lies outside 0..1: x 0.6 with width 1 ends at 1.6, so
// it does. The 1.00001 case allows for rounding, since a picture drawn whole must not count as
// repeated.
TEST(RendererRules, UvOutsideTheUnitSquareIsToldApart) {
    struct Case {
        engine::Rect uv;
        bool repeats;
    } cases[] = {
        {{0, 0, 1, 1}, false},   {{0.25f, 0, 0.5f, 1}, false}, {{0, 0, 1.00001f, 1}, false},
        {{0.6f, 0, 1, 1}, true}, {{-0.2f, 0, 1, 1}, true},     {{0, 0, 1, 3}, true},
        {{1, 0, -1, 1}, false},  // mirrored, still inside
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlRenderer::UvLeavesUnitSquare(c.uv), c.repeats)
            << c.uv.x << "," << c.uv.y << " " << c.uv.width << "x" << c.uv.height;
}

TEST_F(RendererTest, ScrolledStripRepeatsAndSeeThroughMeshesDrawOverSolidOnes) {
    engine::Engine e;
    // A 2 x 1 picture: red on the left, blue on the right.
    auto root = std::filesystem::temp_directory_path() / ("slotdrift_gl_strip_" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes running side by side from overwriting
    // each other's strip.
    std::filesystem::create_directories(root / "Resources");
    const uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255};
    // The last argument is the row length in bytes: 2 pixels of 4 channels make 8.
    ASSERT_TRUE(stbi_write_png((root / "Resources" / "strip.png").string().c_str(), 2, 1, 4, px, 8));
    engine::Paths::SetContentRoot(root);

    GlRenderer gl;
    ASSERT_TRUE(gl.Init());
    engine::DrawList list;
    list.screenWidth = 200;
    list.screenHeight = 100;
    // The strip scrolled by half a picture: uv x runs 0.5 .. 1.5.
    engine::SpriteQuad q;
    q.texture = "strip";
    q.corners[0] = {0, 0};
    q.corners[1] = {0, 100};
    q.corners[2] = {200, 100};
    q.corners[3] = {200, 0};
    q.bounds = {0, 0, 200, 100};
    q.uv = {0.5f, 0, 1, 1};
    q.color = engine::Color::White();
    list.Add(q);
    gl.BeginFrame({200, 100, 1});
    gl.Submit(list);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(gl.ReadPixels(0, 0, 200, 100, rgba));
    gl.EndFrame();
    // Points at the red byte of pixel x in row 50, so [0] is red and [2] is blue. It captures rgba
    // by reference and therefore also serves the second scene, after ReadPixels has filled the
    // vector again.
    auto at = [&](int x) { return &rgba[(50 * 200 + x) * 4]; };
    // First half: the blue right half of the picture; then it starts again with red.
    EXPECT_GT(at(60)[2], 200);
    // At x = 60 the picture coordinate is 0.5 + 60/200 = 0.8, in the blue half. At x = 170 it is
    // 1.35, which wraps to 0.35 and is red; clamped to the edge it would stay blue. The limits of
    // 60 and 200 leave room for some blending between the two pixels.
    EXPECT_LT(at(60)[0], 60);
    EXPECT_GT(at(170)[0], 200) << "clamped instead of repeated";
    EXPECT_LT(at(170)[2], 60);
    EXPECT_EQ(gl.missingPictures, 0);

    // A see-through quad listed before a solid one in front... of it still shows over it.
    engine::DrawList scene;
    engine::CameraBlock cam;
    cam.view = engine::Matrix4x4();
    cam.projection = engine::Matrix4x4::Ortho(-1, 1, -1, 1, -10, 10);
    cam.viewport = {0, 0, 200, 100};
    cam.clearColor = true;
    int c = scene.AddCamera(cam);
    engine::MeshItem glass;
    glass.meshId = "plane";
    glass.color = {1, 1, 1, 0.5f};
    glass.unlit = true;
    glass.model = engine::Matrix4x4::TRS({0, 0, 0}, engine::Quaternion::Euler(90, 0, 0), {4, 4, 4});
    // A copy, so the two quads share mesh, rotation and size and differ only in colour and depth.
    // Any difference in the result comes from the order they are drawn in.
    engine::MeshItem floor = glass;
    floor.color = {0, 0, 1, 1};
    floor.model = engine::Matrix4x4::TRS({0, 0, -1}, engine::Quaternion::Euler(90, 0, 0), {4, 4, 4});
    // The see-through quad is added first on purpose; adding the floor first would no longer test
    // that the renderer reorders them.
    scene.Add(glass, c);
    scene.Add(floor, c);
    gl.BeginFrame({200, 100, 2});
    gl.Submit(scene);
    ASSERT_TRUE(gl.ReadPixels(0, 0, 200, 100, rgba));
    gl.EndFrame();
    // Half-transparent white over blue gives about 127 red and 255 blue. If the floor covered the
    // glass, red would be 0.
    EXPECT_GT(at(100)[0], 100) << "the see-through quad was hidden by the one drawn after it";
    EXPECT_GT(at(100)[2], 200);
    std::filesystem::remove_all(root);
}

// [SECTION] the game

TEST_F(GameGlTest, LoadingScreenIsDrawnWithEveryPicture) {
    Frames(90);
    Image loading = Shot();
    Keep(loading, "loading");
    EXPECT_GT(loading.DistinctColours(), 60);
    Frames(30);
    // Uses a tolerance of 8 instead of the default 24 because the movement is slight. On a screen
    // of 852 x 1386 about 295,000 pixels are sampled, so 0.0005 asks for some 148 changed ones.
    EXPECT_GT(Shot().DifferenceFrom(loading, 8), 0.0005) << "the loading screen does not move";
    ExpectNoMissingPictures(log, *renderer);
}

TEST_F(GameGlTest, TheAKeyWritesTheScreenIntoTheDataFolder) {
    EnterLevel(1);
    const std::filesystem::path picture = dataDir / "0.png";
    // SetUp empties the data folder, and this confirms it, so the file found below can only come
    // from the key press.
    EXPECT_FALSE(std::filesystem::exists(picture));
    engine::Input::FeedKey(engine::Key::A);
    Frames(2);
    EXPECT_TRUE(log.Has("write a pic"));
    // Must stop the test here, because file_size throws when the file does not exist.
    ASSERT_TRUE(std::filesystem::exists(picture)) << "the scene's screenshot key wrote nothing";
    EXPECT_GT(std::filesystem::file_size(picture), 10000u) << "a whole screen, not an empty picture";
}

TEST_F(GameGlTest, BusiestLevelShowsMarkersWhileAimingThenTrailsAndSmoke) {
    EnterLevel(60);
    auto& scene = engine::SceneRenderer::Ensure();
    EXPECT_GT(scene.meshesLastFrame, 60);
    Image idle = Shot();
    EXPECT_GT(idle.DistinctColours(), 60);
    EXPECT_EQ(ActiveMarkers(), 0);

    // Feeds the pointer again before each frame, holding the finger 150 units right of the centre
    // for 12 frames, or 0.2 seconds of virtual time.
    for (int i = 0; i < 12; ++i) {
        Press(150);
        Frames(1);
    }
    Image aimed = Shot();
    Keep(aimed, "level_aim");
    EXPECT_GE(ActiveMarkers(), 20);
    EXPECT_GT(aimed.DifferenceFrom(idle), 0.004) << "the markers do not show";

    Release(150);
    // The scene's counters describe only the latest frame, so the loop keeps the highest value
    // seen over half a second. Reading them once at the end could miss smoke that has already
    // faded.
    int segments = 0, particles = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        segments = std::max(segments, scene.ribbonSegmentsLastFrame);
        particles = std::max(particles, scene.particlesLastFrame);
    }
    EXPECT_EQ(ActiveMarkers(), 0);
    EXPECT_NE(MainManager::GameState, GameState::Start) << "the car did not launch";
    EXPECT_GT(segments, 4) << "no skid trails behind the car";
    EXPECT_GT(particles, 4) << "no tyre smoke";
    ExpectNoMissingPictures(log, *renderer);
}

TEST_F(GameGlTest, CrashShakesTheCameraThrowsSparksAndOpensTheRetryPanel) {
    EnterLevel(1);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Taken before the press, as both the size of the shake and the return to rest are measured
    // from this point.
    const engine::Vector3 rest = cam->transform()->position();
    // Straight ahead is the parked car in the way.
    for (int i = 0; i < 6; ++i) {
        Press(0);
        Frames(1);
    }
    Release(0);
    // Gives the car up to 360 frames, 6 seconds of virtual time, to hit something. The state is
    // tested first, so no further frame runs once it is Fail and the shake is caught from its
    // start.
    int frames = 0;
    while (MainManager::GameState != GameState::Fail && frames++ < 360) Frames(1);
    ASSERT_EQ(MainManager::GameState, GameState::Fail);
    float shake = 0;
    int particles = 0;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        // Keeps the largest distance, because a shaking camera can pass through its rest position
        // on any single frame.
        shake = std::max(shake, (cam->transform()->position() - rest).Magnitude());
        particles = std::max(particles, engine::SceneRenderer::Ensure().particlesLastFrame);
    }
    Image crash = Shot();
    Keep(crash, "crash");
    EXPECT_GT(shake, 0.05f) << "the camera did not shake";
    EXPECT_GT(particles, 10) << "no sparks or smoke";
    // One more second, after which the camera must be back and the picture must differ from the
    // crash shot in over 5% of the sampled pixels.
    Frames(60);
    EXPECT_LT((cam->transform()->position() - rest).Magnitude(), 0.01f) << "the camera did not come home";
    Image retry = Shot();
    EXPECT_GT(retry.DifferenceFrom(crash), 0.05) << "no retry panel over the crash";
    ExpectNoMissingPictures(log, *renderer);
}

// Every screen template that exists, opened over level 1.
class ScreenGlTest : public GameGlTest, public ::testing::WithParamInterface<EUITYPE> {};

TEST_P(ScreenGlTest, OpensAndDrawsOverTheLevel) {
    const EUITYPE type = GetParam();
    // The enum's name doubles as the template's file name, so renaming one without the other fails
    // at the check below.
    const std::string name(EUITYPEName(type));
    auto file =
        std::filesystem::path(SLOTDRIFT_SOURCE_DIR) / "content/Resources/UIPrefabs" / (name + ".json");
    ASSERT_TRUE(std::filesystem::exists(file)) << name << " has no template";
    EnterLevel(1);
    // The guide points at the top bar's buttons and waits for it.
    if (type == EUITYPE::UIGuide_61) {
        // Opened before the level shot is taken, so that the top bar is part of the background and
        // the difference measured later belongs to the guide alone.
        UIManager::Instance()->OpenUI(EUITYPE::UIGameTop_61);
        Frames(30);
    }
    Image level = Shot();
    UIManager::Instance()->OpenUI(type);
    Frames(75);
    Image screen = Shot();
    // These four screens are kept a second time under a fixed name of their own, besides the
    // "screen_" shot that every screen gets.
    const char* docs[][2] = {{"UIDiamondMore_61", "lucky_draw"},
                             {"UIBonus_61", "chest"},
                             {"UIWithdraw_61", "redeem_list"},
                             {"UISet_61", "settings"}};
    for (auto& d : docs)
        if (name == d[0]) Keep(screen, d[1]);
    Keep(screen, "screen_" + name);
    EXPECT_GT(screen.DistinctColours(), 20) << name;
    EXPECT_GT(screen.DifferenceFrom(level), 0.005) << name << " draws nothing over the level";
    ExpectNoMissingPictures(log, *renderer);
}

// gtest calls this while it registers the tests, before any SetUp, so it must not need a session
// or a window. It goes through the whole enum: a new value is tested without further work and
// needs a template, unless it is added to the exceptions.
std::vector<EUITYPE> Screens() {
    std::vector<EUITYPE> out;
    for (int i = 0; i < kEUITYPECount; ++i) {
        auto t = static_cast<EUITYPE>(i);
        // The loading screen has its own test; the effect layer is empty until a reward flies; the HUD is the
        // level. UIResult, UIMain and UIGame are identifiers without a screen, which nothing opens.
        if (t == EUITYPE::UITest || t == EUITYPE::UILoading_61 || t == EUITYPE::UIEffect_61 ||
            t == EUITYPE::MainGamePanel || t == EUITYPE::TestUi_61 || t == EUITYPE::UIResult ||
            t == EUITYPE::UIMain || t == EUITYPE::UIGame)
            continue;
        out.push_back(t);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenGlTest, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<EUITYPE>& info) {
                             // Names each case after its screen, as in
                             // OpensAndDrawsOverTheLevel/UISet_61. gtest accepts only letters,
                             // digits and underscores here, and no name twice.
                             return std::string(EUITYPEName(info.param));
                         });

}  // namespace
}  // namespace desktop_test
