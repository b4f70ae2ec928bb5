// The browser front end: the same session as the desktop window and headless,
// driven by the page's animation frames. The page (index.html) fills the
// canvas, turns its address parameters into the arguments below and shows
// the loading text; this file owns input, sound, the data folder in
// IndexedDB and the frame loop.
//
// Arguments (from the page): --lang CODE, --replay FILE, --seed S, --aim X
// (hold the finger at UI x X once the level stands; screenshots), and the
// shared command line of LaunchOptions.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderModule.h"
#include "engine/sound/AudioModule.h"
#include "localization/Localization.h"
#include "platform/desktop/GameplayDraws.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/InputReplayer.h"
#include "platform/headless/LaunchOptions.h"
#include "platform/headless/ScreenProbe.h"
#include "platform/web/ThinningRenderer.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebDataFolder.h"
#include "platform/web/WebProbe.h"

using engine::Log;

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataDir = "/data";
constexpr const char* kContentDir = "/content";
// A replay shown in the page runs this many recorded frames per animation
// frame and draws the last of them, so a minute-long recording plays in
// seconds even on a software renderer.
constexpr int kReplayFramesPerTick = 16;

struct WebOptions {
    std::string lang;  // --lang: the language the game starts in (stored, as the settings screen does)
    std::optional<float> aim;  // --aim X
};

struct WebApp {
    LaunchOptions options;
    WebOptions web;
    std::unique_ptr<InputReplayer> replayer;
    std::unique_ptr<GameSession> session;
    WebDataFolder data{kDataDir};
    double lastMs = 0;
    bool hidden = false;
    bool fingerDown = false;
    int touchId = -1;  // the one tracked touch (multi-touch is off), -1 when none
    engine::Vector2 finger;
    bool replayDone = false;
    ThinningRenderer* renderer = nullptr;
    long frames = 0;
};

WebApp* app = nullptr;

bool TakeWebOptions(std::vector<std::string>& args, WebOptions& out, std::string& error) {
    LaunchOptions::Taken taken;
    if (!LaunchOptions::TakeOptions(args, {"--lang", "--aim"}, taken, error)) return false;
    for (const auto& [a, v] : taken) {
        if (a == "--lang") {
            bool ok = v.size() >= 2 && v.size() <= 3 &&
                      std::all_of(v.begin(), v.end(), [](char c) { return c >= 'a' && c <= 'z'; });
            if (!ok) {
                error = "--lang expects a language code such as ar, got \"" + v + "\"";
                return false;
            }
            out.lang = v;
        } else {
            float x = 0;
            if (!LaunchOptions::ParseAim(v, x, error)) return false;
            out.aim = x;
        }
    }
    return true;
}

// The canvas's drawing-buffer size in pixels (the page keeps it at the CSS
// size times the device pixel ratio).
std::pair<int, int> CanvasPixels() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

void SyncScreen() {
    auto [w, h] = CanvasPixels();
    auto* rm = engine::Engine::Current() ? &engine::RenderModule::Ensure() : nullptr;
    if (w == engine::Screen::width && h == engine::Screen::height &&
        (!rm || (rm->width == w && rm->height == h)))
        return;
    engine::Screen::Set(w, h);  // the session refits the canvases at the next frame
    if (rm) {
        rm->width = w;
        rm->height = h;
    }
}

// CSS pixels from the canvas's top-left corner -> game pixels from its bottom-left.
engine::Vector2 ToPixels(double cssX, double cssY) {
    double cw = 1, ch = 1;
    emscripten_get_element_css_size(kCanvas, &cw, &ch);
    auto [w, h] = CanvasPixels();
    return {static_cast<float>(cssX * w / std::max(cw, 1.0)),
            static_cast<float>(h - cssY * h / std::max(ch, 1.0))};
}

void Feed(bool down, engine::Vector2 at) {
    if (!app || app->replayer) return;  // a replay feeds its own recorded input
    app->fingerDown = down;
    app->finger = at;
    engine::Input::FeedPointer(down, at);
}

// [SECTION] input

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (app->touchId >= 0) return EM_FALSE;  // a touch holds the finger
    engine::Vector2 at = ToPixels(e->targetX, e->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            Feed(true, at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (app->fingerDown) Feed(false, at);
            return EM_TRUE;
        default:
            // Moves while the button is up still move the pointer (hover over buttons).
            Feed(app->fingerDown && (e->buttons & 1), at);
            return EM_FALSE;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        engine::Vector2 at = ToPixels(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (app->touchId >= 0) continue;  // one finger only
            app->touchId = t.identifier;
            Feed(true, at);
        } else if (t.identifier == app->touchId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                Feed(true, at);
            } else {
                app->touchId = -1;
                Feed(false, at);
            }
        }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events on the canvas
}

engine::Key MapKey(const EmscriptenKeyboardEvent* e) {
    const std::string key = e->key;
    if (key == "F5") return engine::Key::F5;
    if (key == "F11") return engine::Key::F11;
    if (key == "a" || key == "A") return engine::Key::A;
    if (key == "Escape") return engine::Key::Escape;
    if (key == "Enter") return engine::Key::Return;
    if (key == "Backspace") return engine::Key::Backspace;
    if (key == " ") return engine::Key::Space;
    return engine::Key::None;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (!app || app->replayer || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    if (e->repeat && std::string(e->key) != "Backspace") return EM_FALSE;
    if (std::string(e->key) == "F11") {
        EmscriptenFullscreenChangeEvent state;
        if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen)
            emscripten_exit_fullscreen();
        else
            emscripten_request_fullscreen(kCanvas, EM_TRUE);
        return EM_TRUE;
    }
    engine::Key k = MapKey(e);
    if (k != engine::Key::None) engine::Input::FeedKey(k);
    // Printable characters go to the focused text field.
    const std::string key = e->key;
    if (k != engine::Key::Return && k != engine::Key::Backspace && !key.empty() &&
        static_cast<unsigned char>(key[0]) >= 0x20 &&
        (key.size() == 1 || static_cast<unsigned char>(key[0]) >= 0x80))
        engine::Input::FeedText(key);
    return k != engine::Key::None ? EM_TRUE : EM_FALSE;
}

// [SECTION] background and foreground

void GoHidden(bool hidden) {
    if (!app || !app->session || app->hidden == hidden) return;
    app->hidden = hidden;
    if (app->replayer) return;  // a replay's pauses are the recorded ones
    // The phone engine's "app to background": behaviours hear the pause and
    // the record is saved; the data folder then goes to IndexedDB.
    app->session->Pause(hidden);
    if (hidden) app->data.SyncOut();
    app->lastMs = emscripten_get_now();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    GoHidden(e->hidden != 0);
    return EM_FALSE;
}

// [SECTION] frames

void Frame() {
    WebApp& a = *app;
    const double now = emscripten_get_now();
    if (a.replayer) {
        if (a.replayDone) return;
        for (int i = 0; i < kReplayFramesPerTick; ++i) {
            if (a.renderer) a.renderer->draw = i == kReplayFramesPerTick - 1;
            if (!a.replayer->Step(*a.session)) {
                a.replayDone = true;
                if (a.renderer) a.renderer->draw = true;
                a.replayer->Finish(*a.session);
                WebProbe::ReplayFinished();
                emscripten_cancel_main_loop();
                return;
            }
        }
        return;
    }
    if (a.hidden || a.session->QuitRequested()) {
        a.lastMs = now;
        return;
    }
    SyncScreen();
    float dt = static_cast<float>((now - a.lastMs) / 1000.0);
    a.lastMs = now;
    if (a.web.aim && WebProbe::LevelStands())
        engine::Input::FeedPointer(true, ScreenProbe::AimPixel(*a.web.aim));
    a.session->Frame(std::clamp(dt, 0.0f, 0.1f));
    ++a.frames;
    a.data.SyncIfChanged();
}

bool Start(std::vector<std::string> args) {
    app = new WebApp();
    std::string error;
    if (!TakeWebOptions(args, app->web, error) || !LaunchOptions::Parse(args, app->options, error)) {
        std::fprintf(stderr, "slotdrift: %s\n", error.c_str());
        return false;
    }
    LaunchOptions& options = app->options;
    options.contentDir = kContentDir;
    if (!options.replay.empty()) {
        app->replayer = std::make_unique<InputReplayer>();
        if (!app->replayer->Prepare(options)) return false;
    } else {
        options.dataDir = kDataDir;
    }
    // WebGL 2 without multisampling: the renderer draws into its own target
    // and copies it to the canvas, which a multisampled canvas would refuse.
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl <= 0 || emscripten_webgl_make_context_current(gl) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "slotdrift: this browser gives no WebGL 2 context\n");
        return false;
    }
    SyncScreen();
    app->data.Remember();
    app->session = std::make_unique<GameSession>(options);
    if (app->replayer) app->replayer->Attach(*app->session);
    bool rendererOk = true;
    const std::string lang = app->replayer ? "" : app->web.lang;
    app->session->installPlatform = [&rendererOk, lang](engine::Engine&) {
        auto gl = std::make_unique<GlRenderer>();
        rendererOk = gl->Init();
        auto thinning = std::make_unique<ThinningRenderer>(std::move(gl));
        app->renderer = thinning.get();
        engine::RenderModule::Ensure().SetRenderer(std::move(thinning));
        engine::AudioModule::Ensure().SetBackend(std::make_unique<WebAudioBackend>());
        InstallGameplayDraws();
        if (!lang.empty()) engine::PlayerPrefs::SetString(Localization::kPrefKey, lang);
    };
    if (!app->session->Boot() || !rendererOk) {
        std::fprintf(stderr, "slotdrift: the game could not start (see the log above)\n");
        return false;
    }
    if (app->replayer) {
        // The recording fixed the screen; the canvas takes its size.
        emscripten_set_canvas_element_size(kCanvas, engine::Screen::width, engine::Screen::height);
        auto& rm = engine::RenderModule::Ensure();
        rm.width = engine::Screen::width;
        rm.height = engine::Screen::height;
    }
    app->lastMs = emscripten_get_now();

    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    WebProbe::Started();
    emscripten_set_main_loop(Frame, 0, EM_FALSE);  // requestAnimationFrame
    return true;
}

std::vector<std::string> pendingArgs;

}  // namespace

// The page hides for good (reload, tab closed, app switched away on a phone
// that then kills it): save and write the data folder out while it still can.
extern "C" EMSCRIPTEN_KEEPALIVE void WebPageHide() {
    GoHidden(true);
}

// Called by WebDataFolder once IndexedDB has filled the data folder.
extern "C" EMSCRIPTEN_KEEPALIVE void WebDataReady() {
    if (!Start(pendingArgs)) WebProbe::Failed();
}

int main(int argc, char** argv) {
    pendingArgs.assign(argv + 1, argv + argc);
    bool replay = std::find(pendingArgs.begin(), pendingArgs.end(), "--replay") != pendingArgs.end();
    // A replay boots in a fresh folder of its own and never touches the
    // player's record, so it needs no IndexedDB.
    if (replay) {
        WebDataReady();
    } else {
        WebDataFolder::MountAndLoad(kDataDir, "WebDataReady");
    }
    return 0;  // the runtime stays: the frame loop and the page's events go on
}
