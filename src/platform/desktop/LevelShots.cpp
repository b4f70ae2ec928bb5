/*
 * Renders every level to a PNG through the real engine, without showing a window. Settings, aims
 * and a temporary preferences store are prepared first, then a hidden window supplies the GL
 * context for the renderer. One engine and one rig serve all levels: each is created, ticked, read
 * back from the renderer and written before the next replaces it. The result is the process exit
 * code: 3 when the window fails, 1 for other failures, 0 on success.
 */
#include "platform/desktop/LevelShots.h"

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/App_61.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderModule.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/LevelRig.h"
#include "gameplay/MainManager.h"
#include "platform/desktop/GameplayDraws.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/GlWindow.h"

int LevelShotsMain(const std::string& dir, const LaunchOptions& options, int width, int height) {
    if (!options.contentDir.empty()) engine::Paths::SetContentRoot(options.contentDir);
    int total = 0, loop = 0;
    std::string error;
    if (!LevelRig::ReadSceneSettings(total, loop, error) || total < 1) {
        std::fprintf(stderr, "slotdrift: --level-shots: %s\n", error.empty() ? "no levels" : error.c_str());
        return 1;
    }
    // The error is not checked here; an unusable directory shows up when the first picture cannot
    // be written.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Keyed by level number counted from 1. A line "3 0.5" presses at 0.5 in Level3.png; a missing
    // file leaves every level without a press, and a repeated number keeps its last value.
    std::map<int, float> aims;
    if (std::ifstream in(std::filesystem::path(dir) / "aims.txt"); in) {
        int n = 0;
        float x = 0;
        while (in >> n >> x) aims[n] = x;
    }
    // The pictures never touch the player's preferences.
    const auto data =
        std::filesystem::temp_directory_path() / ("slotdrift-shots-" + std::to_string(getpid()));
    // Must come before the store is opened, since its path is built from DataDir. The process id
    // keeps parallel runs apart.
    engine::Paths::SetDataDir(data.string());
    engine::Paths::EnsureDataDir();
    engine::PlayerPrefs::Store().Open(engine::Paths::DataDir() / "prefs.json");

    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    GlWindow win;
    if (!win.Open(width, height, true, error)) {
        std::fprintf(stderr, "slotdrift: %s\n", error.c_str());
        return 3;
    }
    int written = 0;
    {
        // Declared inside the block so that engine and rig end while the window's context still
        // exists.
        engine::Engine e;
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        App_61::gameData = std::make_shared<GameData>();
        LevelHooks::isForecOpen = false;
        auto gl = std::make_unique<GlRenderer>();
        // Ownership moves to the render module below; this pointer stays for ReadPixels.
        GlRenderer* renderer = gl.get();
        if (!gl->Init()) return 1;
        engine::RenderModule::Ensure().SetRenderer(std::move(gl));
        InstallGameplayDraws();
        LevelRig rig;
        if (!rig.Build(total, loop)) return 1;
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(win.window, &dw, &dh);
        auto& rm = engine::RenderModule::Ensure();
        rm.width = dw;
        rm.height = dh;
        for (int i = 0; i < total; ++i) {
            MainManager* mm = rig.manager;
            if (engine::GameObject* pre = mm->_nextLevelObj.Get()) engine::Object::Destroy(pre);
            mm->_nextLevelObj.Reset();
            mm->isRetry = true;
            mm->CreateLevel(i);
            // The level as it stands when it appears (its pieces one frame
            // into their motion), with the finger down when an aim is given.
            auto aim = aims.find(i + 1);
            // The first tick runs without the finger; the press is repeated before the second and
            // third.
            for (int f = 0; f < 3; ++f) {
                if (aim != aims.end() && f > 0) rig.Press(aim->second);
                e.Tick(1 / 60.0f);
            }
            std::vector<uint8_t> rgba;
            const std::string file =
                (std::filesystem::path(dir) / ("Level" + std::to_string(i + 1) + ".png")).string();
            // GL pixel rows start at the bottom and PNG rows at the top. The flag is global to the
            // library, so it is reset after the write.
            stbi_flip_vertically_on_write(1);
            const bool ok = renderer->ReadPixels(0, 0, dw, dh, rgba) &&
                            stbi_write_png(file.c_str(), dw, dh, 4, rgba.data(), dw * 4) != 0;
            stbi_flip_vertically_on_write(0);
            if (!ok) {
                std::fprintf(stderr, "slotdrift: --level-shots: could not write %s\n", file.c_str());
                return 1;
            }
            rig.Release(aim != aims.end() ? aim->second : 0);
            MainManager::GameState = GameState::Pause;  // lifting the finger must not launch
            e.Tick(1 / 60.0f);
            ++written;
        }
        e.ClearScene();
        App_61::Reset();
    }
    std::filesystem::remove_all(data, ec);
    std::printf("slotdrift: wrote %d level pictures (%dx%d) to %s\n", written, width, height, dir.c_str());
    return 0;
}
