#include "platform/desktop/DesktopMain.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/canvas/Screen.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/sound/AudioModule.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/MixerAudioBackend.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/InputRecorder.h"
#include "platform/headless/InputReplayer.h"

using engine::Log;

namespace {

constexpr int kDesignWidth = 852;
constexpr int kDesignHeight = 1386;

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Portrait design size, shrunk to fit the display with room for its panels.
void FitToDisplay(int& w, int& h) {
    SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kDesignWidth, kDesignHeight};
    float scale = std::min({1.0f, (usable.h - 60) / static_cast<float>(kDesignHeight),
                            (usable.w - 20) / static_cast<float>(kDesignWidth)});
    scale = std::max(scale, 0.25f);
    w = static_cast<int>(kDesignWidth * scale);
    h = static_cast<int>(kDesignHeight * scale);
}

bool WritePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba) {
    stbi_flip_vertically_on_write(1);  // GL rows run bottom to top
    return stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

engine::Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_F5: return engine::Key::F5;
        case SDLK_F11: return engine::Key::F11;
        case SDLK_a: return engine::Key::A;
        case SDLK_ESCAPE: return engine::Key::Escape;
        case SDLK_RETURN: return engine::Key::Return;
        case SDLK_BACKSPACE: return engine::Key::Backspace;
        case SDLK_SPACE: return engine::Key::Space;
        default: return engine::Key::None;
    }
}

}  // namespace

int DesktopMain(const std::vector<std::string>& args) {
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "slotdrift: %s\n", error.c_str());
        return 2;
    }
    const bool screenshot = !options.screenshot.empty();
    if (screenshot && options.frames <= 0) options.frames = 1;

    SDL_SetHint(SDL_HINT_AUDIODRIVER, screenshot ? "dummy" : "");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "slotdrift: no window can be opened (%s)\n", SDL_GetError());
        return 3;
    }
    Window win;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int w = kDesignWidth, h = kDesignHeight;
    if (!screenshot) FitToDisplay(w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (screenshot ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    win.window = SDL_CreateWindow("slotdrift", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win.window || !(win.context = SDL_GL_CreateContext(win.window))) {
        std::fprintf(stderr, "slotdrift: no OpenGL 3.3 context (%s)\n", SDL_GetError());
        return 3;
    }
    SDL_GL_MakeCurrent(win.window, win.context);
    SDL_GL_SetSwapInterval(screenshot ? 0 : 1);

    GlRenderer* renderer = nullptr;
    InputReplayer replayer;  // --replay: made before the session, it picks the data folder
    if (!replayer.Prepare(options)) return 2;
    GameSession session(options);
    InputRecorder recorder;  // --record
    if (!recorder.Start(options, session)) return 1;
    replayer.Attach(session);
    bool rendererOk = true;
    session.installPlatform = [&](engine::Engine&) {
        auto gl = std::make_unique<GlRenderer>();
        rendererOk = gl->Init();
        renderer = gl.get();
        engine::RenderModule::Ensure().SetRenderer(std::move(gl));
        if (!screenshot) engine::AudioModule::Ensure().SetBackend(std::make_unique<MixerAudioBackend>());
    };
    auto syncSize = [&] {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(win.window, &dw, &dh);
        engine::Screen::Set(dw, dh);
        auto& rm = engine::RenderModule::Ensure();
        rm.width = dw;
        rm.height = dh;
        return std::pair{dw, dh};
    };
    engine::Screen::Set(w, h);
    if (!session.Boot() || !rendererOk) return 1;
    syncSize();
    if (replayer.Active())
        return replayer.Play(session, [&] {
            SDL_GL_SwapWindow(win.window);
            for (SDL_Event ev; SDL_PollEvent(&ev);)
                if (ev.type == SDL_QUIT) return false;
            return true;
        });

    if (screenshot) {
        for (int i = 0; i < options.frames && !session.QuitRequested(); ++i) session.Frame(1.0f / 60.0f);
        auto [dw, dh] = syncSize();
        std::vector<uint8_t> rgba;
        bool ok = renderer && renderer->ReadPixels(0, 0, dw, dh, rgba) && WritePng(options.screenshot, dw, dh, rgba);
        session.Quit();
        if (!ok) {
            std::fprintf(stderr, "slotdrift: the screenshot could not be written to %s\n", options.screenshot.c_str());
            return 1;
        }
        std::printf("slotdrift: wrote %s (%dx%d, %d frames)\n", options.screenshot.c_str(), dw, dh, options.frames);
        return 0;
    }

    SDL_StartTextInput();
    bool paused = false, fullscreen = false, fingerDown = false;
    engine::Vector2 finger;
    auto toPixels = [&](float wx, float wy) {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(win.window, &ww, &wh);
        SDL_GL_GetDrawableSize(win.window, &dw, &dh);
        return engine::Vector2(wx * dw / ww, dh - wy * dh / wh);
    };
    auto last = std::chrono::steady_clock::now();
    while (!session.QuitRequested()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT: session.Quit(); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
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
                    if (ev.key.repeat) break;
                    if (ev.key.keysym.sym == SDLK_F11) {
                        fullscreen = !fullscreen;
                        SDL_SetWindowFullscreen(win.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    }
                    if (engine::Key k = MapKey(ev.key.keysym.sym); k != engine::Key::None) engine::Input::FeedKey(k);
                    break;
                case SDL_TEXTINPUT: engine::Input::FeedText(ev.text.text); break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN) {
                        if (!paused) session.Pause(paused = true);
                    } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN) {
                        if (paused) session.Pause(paused = false);
                    } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        syncSize();
                    }
                    break;
                default: break;
            }
        }
        if (session.QuitRequested()) break;
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (paused) {
            SDL_Delay(50);
            continue;
        }
        session.Frame(std::clamp(dt, 0.0f, 0.1f));
        SDL_GL_SwapWindow(win.window);
        // Without vsync, hold the loop near the target frame rate.
        float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
        if (spent < 1.0f / 60.0f) SDL_Delay(static_cast<Uint32>((1.0f / 60.0f - spent) * 1000.0f));
    }
    session.Quit();
    Log::Info("slotdrift: window closed, record saved");
    return 0;
}
