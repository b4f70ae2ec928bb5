#include "platform/desktop/DesktopMain.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/App_61.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/host/UrlOpener.h"
#include "engine/render/RenderModule.h"
#include "engine/sound/AudioModule.h"
#include "gameplay/MainManager.h"
#include "platform/desktop/GameplayDraws.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/LevelShots.h"
#include "platform/desktop/MixerAudioBackend.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/InputRecorder.h"
#include "platform/headless/InputReplayer.h"
#include "platform/headless/QuitSignals.h"
#include "ui/UIManager.h"

using engine::Log;

namespace {

// Options only the window understands, taken off the command line before the
// shared parser sees it.
struct WindowOptions {
    int level = 0;              // --level N: start on level N (one-based)
    std::optional<float> aim;   // --aim X: hold the finger at UI x X (screenshots)
    std::vector<EUITYPE> open;  // --open NAME: open that screen after boot
    int height = 0;             // --window-height H: a window H pixels tall, design aspect
    std::string levelShots;     // --level-shots DIR: a picture of every level, then exit
    int width = 0;              // --window-width W: a window W pixels wide (with the height: any aspect)
};

bool TakeWindowOptions(std::vector<std::string>& args, WindowOptions& out, std::string& error) {
    LaunchOptions::Taken taken;
    if (!LaunchOptions::TakeOptions(
            args, {"--level", "--aim", "--open", "--window-height", "--level-shots", "--window-width"}, taken,
            error))
        return false;
    for (const auto& [a, v] : taken) {
        char* end = nullptr;
        if (a == "--level-shots") {
            out.levelShots = v;
        } else if (a == "--level") {
            long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || n < 1 || n > 100000) {
                error = "--level expects a level number >= 1, got \"" + v + "\"";
                return false;
            }
            out.level = static_cast<int>(n);
        } else if (a == "--aim") {
            float x = 0;
            if (!LaunchOptions::ParseAim(v, x, error)) return false;
            out.aim = x;
        } else if (a == "--window-height" || a == "--window-width") {
            long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || n < 100 || n > 8000) {
                error = a + " expects a size in pixels from 100 to 8000, got \"" + v + "\"";
                return false;
            }
            (a == "--window-height" ? out.height : out.width) = static_cast<int>(n);
        } else {
            auto type = ParseEUITYPE(v);
            if (!type) {
                error = "--open expects a screen name such as UISet_61, got \"" + v + "\"";
                return false;
            }
            out.open.push_back(*type);
        }
    }
    return true;
}

// The PNG is encoded in memory and written with every step checked (a full
// disk or a closed pipe is a failure, not a short file reported as written).
bool WritePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<unsigned char> png;
    auto append = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(ctx);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    stbi_flip_vertically_on_write(1);  // GL rows run bottom to top
    bool ok = stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4) != 0;
    stbi_flip_vertically_on_write(0);
    if (!ok || png.empty()) return false;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = std::fflush(f) == 0 && ok;
    return std::fclose(f) == 0 && ok;
}

engine::Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_F5:
            return engine::Key::F5;
        case SDLK_F11:
            return engine::Key::F11;
        case SDLK_a:
            return engine::Key::A;
        case SDLK_ESCAPE:
            return engine::Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::Key::Return;
        case SDLK_BACKSPACE:
            return engine::Key::Backspace;
        case SDLK_SPACE:
            return engine::Key::Space;
        default:
            return engine::Key::None;
    }
}

// The level the command line asked for: the record starts there, and when
// nothing has built a level a moment after boot (no loading screen), it is
// built here with its HUD.
void StartOnLevel(int level) {
    if (level <= 0 || !App_61::gameData) return;
    App_61::gameData->level = level - 1;
}
void BuildLevelIfNone(int level) {
    MainManager* mm = MainManager::Instance();
    if (level <= 0 || !mm || mm->_currentLevelObj.Get()) return;
    mm->CreateLevel(level - 1);
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::MainGamePanel);
}

// SDL starts the system's opener (xdg-open on Linux) with the address as one
// argument, never through a shell; the address was checked before it came here.
class SdlUrlOpener : public engine::UrlOpener {
public:
    bool Open(const std::string& url) override {
        if (!IsSafe(url)) return false;
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        engine::Log::Error(std::string("SDL_OpenURL: ") + SDL_GetError());
        return false;
    }
};

}  // namespace

int DesktopMain(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    WindowOptions window;
    LaunchOptions options;
    std::string error;
    if (!TakeWindowOptions(args, window, error) || !LaunchOptions::Parse(args, options, error) ||
        !options.CheckOutputs(error)) {
        std::fprintf(stderr, "slotdrift: %s\n", error.c_str());
        return 2;
    }
    if (!window.levelShots.empty()) {
        return LevelShotsMain(window.levelShots, options, GlWindow::kDesignWidth, GlWindow::kDesignHeight);
    }
    const bool screenshot = !options.screenshot.empty();
    if (screenshot && options.frames <= 0) options.frames = 1;

    SDL_SetHint(SDL_HINT_AUDIODRIVER, screenshot ? "dummy" : "");
    struct SdlQuit {
        ~SdlQuit() { SDL_Quit(); }
    } sdlQuit;  // last to go, after the sound device and the window
    GlWindow win;
    int w = GlWindow::kDesignWidth, h = GlWindow::kDesignHeight;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (!screenshot && window.height <= 0 && window.width <= 0) GlWindow::FitToDisplay(w, h);
    }
    if (window.height > 0) {
        // A small window draws fast (the replay test watches recordings through one).
        h = window.height;
        w = std::max(1, h * GlWindow::kDesignWidth / GlWindow::kDesignHeight);
    }
    if (window.width > 0) {
        // Tall and wide windows, to look at the layout at other aspects.
        w = window.width;
        if (window.height <= 0) h = std::max(1, w * GlWindow::kDesignHeight / GlWindow::kDesignWidth);
    }
    if (!win.Open(w, h, screenshot, error)) {
        std::fprintf(stderr, "slotdrift: %s\n", error.c_str());
        return 3;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own reference
    // After SDL's own: TERM, INT and HUP end the window the way they end a headless run.
    QuitSignals::Install();

    GlRenderer* renderer = nullptr;
    InputReplayer replayer;  // --replay: made before the session, it picks the data folder
    if (!replayer.Prepare(options)) return 2;
    GameSession session(options);
    InputRecorder recorder;  // --record
    if (!recorder.Start(options, session)) return 1;
    replayer.Attach(session);
    bool rendererOk = true;
    // Links open in the user's browser in a played window; screenshots, bot
    // runs and replays keep the recorder, so they never launch a program.
    SdlUrlOpener urlOpener;
    const bool opensLinks = !screenshot && options.autoplay == 0 && options.replay.empty();
    if (opensLinks) engine::UrlOpener::Install(&urlOpener);
    struct UninstallOpener {
        bool on;
        ~UninstallOpener() {
            if (on) engine::UrlOpener::Install(nullptr);
        }
    } uninstallOpener{opensLinks};
    session.installPlatform = [&](engine::Engine&) {
        auto gl = std::make_unique<GlRenderer>();
        rendererOk = gl->Init();
        renderer = gl.get();
        engine::RenderModule::Ensure().SetRenderer(std::move(gl));
        if (!screenshot) engine::AudioModule::Ensure().SetBackend(std::make_unique<MixerAudioBackend>());
        InstallGameplayDraws();
    };
    auto syncSize = [&] {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(win.window, &dw, &dh);
        engine::Screen::Set(dw, dh);
        if (renderer) renderer->SetOutputSize(dw, dh);
        auto& rm = engine::RenderModule::Ensure();
        rm.width = dw;
        rm.height = dh;
        return std::pair{dw, dh};
    };
    {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(win.window, &dw, &dh);
        engine::Screen::Set(dw > 0 ? dw : w, dh > 0 ? dh : h);
    }
    if (!session.Boot()) return session.LockRefused() ? 2 : 1;
    if (!rendererOk) return 1;
    syncSize();
    // A recording keeps the screen size it was made at, re-applied every
    // frame; the renderer still draws at the window's size.
    if (replayer.Active())
        return replayer.Play(session, [&] {
            SDL_GL_SwapWindow(win.window);
            for (SDL_Event ev; SDL_PollEvent(&ev);)
                if (ev.type == SDL_QUIT) return false;
            return true;
        });
    StartOnLevel(window.level);

    // The finger at UI x `uiX`, half-way up the screen.
    auto aimPixel = [&](float uiX) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(win.window, &dw, &dh);
        float scale = dh / static_cast<float>(GlWindow::kDesignHeight);
        return engine::Vector2(dw / 2.0f + uiX * scale, dh / 2.0f);
    };
    long frameNo = 0;
    auto afterFrame = [&] {
        ++frameNo;
        if (frameNo == 30) {
            BuildLevelIfNone(window.level);
            if (UIManager* ui = UIManager::Instance())
                for (EUITYPE t : window.open) ui->OpenUI(t);
        }
    };

    if (screenshot) {
        auto start = std::chrono::steady_clock::now();
        std::vector<double> frameSeconds;
        for (int i = 0; i < options.frames && !session.QuitRequested(); ++i) {
            // The finger goes down once the level stands, and stays down.
            if (window.aim && frameNo >= 40) engine::Input::FeedPointer(true, aimPixel(*window.aim));
            auto t0 = std::chrono::steady_clock::now();
            session.Frame(1.0f / 60.0f);
            glFinish();  // count the drawing, not just the queuing of it
            frameSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            afterFrame();
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The last quarter (at most 120 frames) is the screen being shot, past boot and loading.
        size_t tail = std::min<size_t>(120, std::max<size_t>(1, frameSeconds.size() / 4));
        double tailSum = 0;
        for (size_t i = frameSeconds.size() - std::min(tail, frameSeconds.size()); i < frameSeconds.size();
             ++i)
            tailSum += frameSeconds[i];
        auto [dw, dh] = syncSize();
        std::vector<uint8_t> rgba;
        bool ok = renderer && renderer->ReadPixels(0, 0, dw, dh, rgba) &&
                  WritePng(options.screenshot, dw, dh, rgba);
        session.Quit();
        if (!ok) {
            std::fprintf(stderr, "slotdrift: the screenshot could not be written to %s\n",
                         options.screenshot.c_str());
            return 1;
        }
        std::printf(
            "slotdrift: wrote %s (%dx%d, %ld frames; last %zu frames %.2f ms a frame, %d draw calls; %.2f s "
            "wall)\n",
            options.screenshot.c_str(), dw, dh, frameNo, tail, tailSum * 1000.0 / static_cast<double>(tail),
            renderer ? renderer->drawCalls : 0, wall);
        return 0;
    }

    SDL_StartTextInput();
    bool paused = false, fullscreen = false, fingerDown = false;
    engine::Vector2 finger;
    auto toPixels = [&](float wx, float wy) {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(win.window, &ww, &wh);
        SDL_GL_GetDrawableSize(win.window, &dw, &dh);
        return engine::Vector2(wx * dw / std::max(ww, 1), dh - wy * dh / std::max(wh, 1));
    };
    // SLOTDRIFT_FRAME_STATS=1 logs the mean frame time every five seconds.
    const bool stats = std::getenv("SLOTDRIFT_FRAME_STATS") != nullptr;
    double statSeconds = 0;
    long statFrames = 0;
    auto last = std::chrono::steady_clock::now();
    while (!session.QuitRequested()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                // Closing the window, SIGINT and SIGTERM (SDL turns both into this event).
                case SDL_QUIT:
                    session.Quit();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Touches also arrive as mouse events; the finger events below carry them.
                    if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
                        fingerDown = ev.type == SDL_MOUSEBUTTONDOWN;
                        finger = toPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                        engine::Input::FeedPointer(fingerDown, finger);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which != SDL_TOUCH_MOUSEID) {
                        finger = toPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
                        engine::Input::FeedPointer(fingerDown, finger);
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    int ww = 1, wh = 1;
                    SDL_GetWindowSize(win.window, &ww, &wh);
                    fingerDown = ev.type != SDL_FINGERUP;
                    finger = toPixels(ev.tfinger.x * ww, ev.tfinger.y * wh);
                    engine::Input::FeedPointer(fingerDown, finger);
                    break;
                }
                case SDL_KEYDOWN:
                    if (ev.key.repeat && ev.key.keysym.sym != SDLK_BACKSPACE) break;
                    if (ev.key.keysym.sym == SDLK_F11) {
                        fullscreen = !fullscreen;
                        SDL_SetWindowFullscreen(win.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    }
                    if (engine::Key k = MapKey(ev.key.keysym.sym); k != engine::Key::None)
                        engine::Input::FeedKey(k);
                    break;
                case SDL_MOUSEWHEEL: {
                    // Lists scroll under the mouse, as on any desktop.
                    float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    engine::Input::FeedScroll(engine::Vector2(static_cast<float>(ev.wheel.x) * flip,
                                                              static_cast<float>(ev.wheel.y) * flip));
                    break;
                }
                case SDL_TEXTINPUT:
                    engine::Input::FeedText(ev.text.text);
                    break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        ev.window.event == SDL_WINDOWEVENT_HIDDEN) {
                        if (!paused) session.Pause(paused = true);
                    } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                               ev.window.event == SDL_WINDOWEVENT_SHOWN) {
                        if (paused) session.Pause(paused = false);
                    } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        syncSize();  // the session refits the canvases at the next frame
                    }
                    break;
                default:
                    break;
            }
        }
        if (QuitSignals::Caught()) session.Quit();
        if (session.QuitRequested()) break;
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (paused) {
            SDL_Delay(50);
            continue;
        }
        session.Frame(std::clamp(dt, 0.0f, 0.1f));
        afterFrame();
        SDL_GL_SwapWindow(win.window);
        float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
        if (stats) {
            statSeconds += spent;
            if (++statFrames == 300) {
                Log::Info("frame time " + std::to_string(statSeconds * 1000.0 / statFrames) + " ms, " +
                          std::to_string(renderer ? renderer->drawCalls : 0) + " draw calls");
                statSeconds = 0;
                statFrames = 0;
            }
        }
        // Without vsync, hold the loop near the target frame rate.
        if (spent < 1.0f / 60.0f) SDL_Delay(static_cast<Uint32>((1.0f / 60.0f - spent) * 1000.0f));
    }
    session.Quit();
    if (QuitSignals::Caught()) {
        std::printf("slotdrift: %s, record saved\n", QuitSignals::Name().c_str());
        return QuitSignals::ExitCode();
    }
    Log::Info("slotdrift: window closed, record saved");
    return 0;
}
