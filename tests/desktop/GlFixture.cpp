/*
 * Runs a whole game session against a real GL window and turns what it draws into images that
 * tests can measure. SetUp opens the window, clears the state an earlier test left in the process
 * and boots a session whose platform hook installs the GL renderer. EnterLevel, Press and Release
 * then act on the game, Frames moves virtual time on, and Shot reads the pixels back. A change
 * shows in a shot only after Frames has run. Images keep their rows bottom to top until Write
 * turns them over.
 */
#include "GlFixture.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "app/App_61.h"
#include "audio/AudioMgr.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderModule.h"
#include "events/EventMgr.h"
#include "gameplay/GameState.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainManager.h"
#include "platform/desktop/GameplayDraws.h"
#include "ui/UIManager.h"

namespace desktop_test {

// Row 0 is the bottom one. The range is not checked, so x and y must lie inside the image.
engine::Color Image::At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

int Image::DistinctColours() const {
    std::set<int> seen;
    // Looks at every third pixel and packs the top 4 bits of each channel into one number: 255,
    // 128, 16 becomes 0xF81. Slight shading therefore adds no colours.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 3)
        seen.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4));
    return static_cast<int>(seen.size());
}

double Image::DifferenceFrom(const Image& o, int tolerance) const {
    // Images that cannot be compared count as wholly different.
    if (o.width != width || o.height != height || rgba.empty()) return 1;
    size_t differ = 0, total = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 4) {
        ++total;
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(rgba[i + c]) - int(o.rgba[i + c])) > tolerance) {
                // One channel over the tolerance is enough, and leaving the loop here counts the
                // pixel once. Alpha is not compared.
                ++differ;
                break;
            }
    }
    return total ? static_cast<double>(differ) / static_cast<double>(total) : 0;
}

bool Image::Write(const std::filesystem::path& file, int downscale) const {
    // Rows and columns that do not fill a whole block are dropped.
    const int w = width / downscale, h = height / downscale;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 3);
    // Box filter, rows flipped to top-first.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // An int, since even a 2 x 2 block can add up to 1020, too much for a byte.
                int sum = 0;
                for (int dy = 0; dy < downscale; ++dy)
                    for (int dx = 0; dx < downscale; ++dx)
                        sum += rgba[((static_cast<size_t>(y * downscale + dy)) * width + x * downscale + dx) *
                                        4 +
                                    c];
                out[(static_cast<size_t>(h - 1 - y) * w + x) * 3 + c] =
                    static_cast<uint8_t>(sum / (downscale * downscale));
            }
    return stbi_write_png(file.string().c_str(), w, h, 3, out.data(), w * 3) != 0;
}

void GlTest::SetUp() {
    const char* display = std::getenv("DISPLAY");
    // The last argument, 0, leaves a driver already set in the environment alone. This has to come
    // before the window opens, when SDL reads it.
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    if (!window.Open(GlWindow::kDesignWidth, GlWindow::kDesignHeight, true, error))
        GTEST_SKIP() << "no OpenGL here: " << error;
}

void GameGlTest::SetUp() {
    GlTest::SetUp();
    // GTEST_SKIP returns only from the base SetUp, so this one must stop by itself or it would
    // boot a game without a context.
    if (IsSkipped()) return;
    dataDir = std::filesystem::temp_directory_path() /
              ("slotdrift_gl_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files from an earlier run with the same process id and test name must not pass for results
    // of this one.
    std::filesystem::remove_all(dataDir);
    // Process-wide game state a previous test's session left behind.
    MainManager::ResetForNewEngine();
    AudioMgr::ResetForNewEngine();
    EventMgr::ResetForTests();
    LevelHooks::ResetForTests();
    MainManager::GameState = GameState::Start;
    engine::Input::Reset();
    LaunchOptions options;
    options.dataDir = dataDir.string();
    options.contentDir = std::string(SLOTDRIFT_SOURCE_DIR) + "/content";
    options.screenshot = (dataDir / "unused.png").string();  // virtual time, as screenshot runs
    options.seed = 7;
    session = std::make_unique<GameSession>(options);
    session->installPlatform = [this](engine::Engine&) {
        auto gl = std::make_unique<GlRenderer>();
        ASSERT_TRUE(gl->Init());
        // The raw pointer is taken before the move; RenderModule owns the renderer from the next
        // line on. If Init fails, the ASSERT leaves only this lambda and the pointer stays null,
        // which the last check of SetUp catches.
        renderer = gl.get();
        engine::RenderModule::Ensure().SetRenderer(std::move(gl));
        InstallGameplayDraws();
    };
    engine::Screen::Set(GlWindow::kDesignWidth, GlWindow::kDesignHeight);
    ASSERT_TRUE(session->Boot());
    auto& rm = engine::RenderModule::Ensure();
    rm.width = GlWindow::kDesignWidth;
    rm.height = GlWindow::kDesignHeight;
    ASSERT_NE(renderer, nullptr);
}

void GameGlTest::TearDown() {
    // There is no session when SetUp skipped.
    if (session) session->Quit();
    session.reset();
    engine::Input::Reset();
    std::error_code ec;
    // The error code overload does not throw when the folder cannot be removed.
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}

void GameGlTest::Frames(int n) {
    for (int i = 0; i < n; ++i) session->Frame(1.0f / 60.0f);
}

Image GameGlTest::Shot() {
    Image img;
    img.width = GlWindow::kDesignWidth;
    img.height = GlWindow::kDesignHeight;
    EXPECT_TRUE(renderer->ReadPixels(0, 0, img.width, img.height, img.rgba));
    return img;
}

void GameGlTest::Keep(const Image& image, const std::string& name) {
    const char* dir = std::getenv("SLOTDRIFT_SHOT_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(image.Write(std::filesystem::path(dir) / (name + ".png")));
}

void GameGlTest::EnterLevel(int level) {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->CloseUI(EUITYPE::UILoading_61);
    Frames(2);
    // Tests count levels from 1 and the game from 0, so EnterLevel(60) creates level 59. The saved
    // level is set to match before the level is created.
    if (App_61::gameData) App_61::gameData->level = level - 1;
    MainManager* mm = MainManager::Instance();
    ASSERT_NE(mm, nullptr);
    mm->CreateLevel(level - 1);
    ui->OpenUI(EUITYPE::MainGamePanel);
    Frames(90);
    ASSERT_NE(mm->_currentLevelObj.Get(), nullptr);
}

void GameGlTest::Press(float uiX) {
    // The UI root is 1386 units high, so this turns UI units into pixels. At a window of 852 x
    // 1386 the scale is 1, and uiX 150 lands at 426 + 150 = 576.
    float scale = GlWindow::kDesignHeight / 1386.0f;
    engine::Input::FeedPointer(true,
                               {GlWindow::kDesignWidth / 2.0f + uiX * scale, GlWindow::kDesignHeight / 2.0f});
}

// Takes a position as well, because the pointer is fed with one on release too. Passing the x of
// the last Press lets go without dragging.
void GameGlTest::Release(float uiX) {
    float scale = GlWindow::kDesignHeight / 1386.0f;
    engine::Input::FeedPointer(false,
                               {GlWindow::kDesignWidth / 2.0f + uiX * scale, GlWindow::kDesignHeight / 2.0f});
}

}  // namespace desktop_test
