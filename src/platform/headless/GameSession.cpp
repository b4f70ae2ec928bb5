/*
 * Runs one game session from start to teardown. Boot settles the folders, the data lock and the
 * preferences before it creates the engine, then installs modules, hooks and component types, and
 * loads the main scene last. After that the owner calls Frame with each time step, and Pause and
 * Quit as needed; all three do nothing without an engine. The watch callbacks are told of each
 * step, pause and quit before or after it takes effect, and the quit flag, once set, stops further
 * frames.
 */
#include "platform/headless/GameSession.h"

#include "app/App_61.h"
#include "app/GameComponents.h"
#include "audio/AudioMgr.h"
#include "economy/WZManage_61.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasModule.h"
#include "engine/canvas/Screen.h"
#include "engine/core/DataDirLock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/SoundComponents.h"
#include "engine/tween/TweenManager.h"
#include "events/EventMgr.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainManager.h"
#include "sdk/Mgr.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIEffect_61.h"

using engine::Log;

GameSession::GameSession(const LaunchOptions& o) : options(o) {}

// The order matters: Quit saves and reports while the engine is still there, the scene's objects
// go before the state they may use is reset, and the engine is destroyed last.
GameSession::~GameSession() {
    Quit();
    if (engine) engine->ClearScene();
    App_61::Reset();
    ResetProcessState();
    engine.reset();
}

// This state is static and outlives the engine, so without the reset a second session in the same
// process would start with leftovers of the first.
void GameSession::ResetProcessState() {
    EventMgr::ResetForTests();
    WZManage_61::ResetForTests();
    LevelHooks::ResetForTests();
    MainManager::ResetForNewEngine();
    AudioMgr::ResetForNewEngine();
    SDKManager::ResetForTests();
    Mgr::ResetForTests();
    UIEffect_61::ResetHooks();
    MainManager::GameState = GameState::Start;
    engine::Input::Reset();
    engine::Resources::ClearCache();
}

bool GameSession::Boot() {
    if (!options.contentDir.empty()) engine::Paths::SetContentRoot(options.contentDir);
    if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
    if (!engine::Paths::EnsureDataDir()) return false;
    std::string why;
    // The lock comes before the preferences are opened, so a refused session never touches them. A
    // reason given along with a lock is only a warning.
    dataLock = engine::DataDirLock::Acquire(engine::Paths::DataDir(), why);
    if (!dataLock) {
        Log::Error(why);
        lockRefused = true;
        return false;
    }
    if (!why.empty()) Log::Warning(why);
    std::error_code ec;
    if (!std::filesystem::is_directory(engine::Paths::ContentRoot(), ec)) {
        Log::Error("content folder not found: " + engine::Paths::ContentRoot().string());
        return false;
    }
    engine::PlayerPrefs::Store().Open(engine::Paths::DataDir() / "prefs.json");
    if (!engine::PlayerPrefs::Store().Refusal().empty()) {
        Log::Error("the player's data cannot be used: " + engine::PlayerPrefs::Store().Refusal());
        return false;
    }

    engine::EngineSettings settings;
    if (options.seed) settings.seed = *options.seed;
    // Headless runs and screenshots count virtual time, so they come out the same on every machine.
    bool virtualRun = options.headless || !options.screenshot.empty();
    settings.virtualTime = virtualRun;
    engine = std::make_unique<engine::Engine>(settings);
    if (virtualRun) engine->wallClock.SetUtcMillis(engine->wallClock.UtcMillis());
    engine->onQuit = [this] { quit = true; };
    engine::Resources::ClearCache();
    InstallModules();
    if (installPlatform) installPlatform(*engine);
    if (prepareRun) prepareRun(*engine);
    if (!options.trackLog.empty() && !Mgr::Instance().EnableTrackLog(options.trackLog)) {
        Log::Error("the track log cannot be written: " + options.trackLog);
        return false;
    }
    // Component types must be known before LoadScene instantiates the scene built from them.
    RegisterGameComponents();
    return LoadScene();
}

void GameSession::InstallModules() {
    engine::TweenManager::Get();
    engine::PhysicsWorld::Get();
    engine::RenderModule::Ensure();
    engine::CanvasModule::Ensure();
    engine::SceneRenderer::Ensure();
    engine::AudioModule::Ensure();
    engine::RegisterCanvasComponents();
    engine::RegisterSceneComponents();
    engine::RegisterSoundComponents();
}

bool GameSession::LoadScene() {
    auto path = engine::Paths::ContentRoot() / "Scenes" / "Main.json";
    auto scene = engine::Template::FromFile(path);
    if (!scene) {
        Log::Error("the scene could not be loaded: " + path.string());
        return false;
    }
    return scene->Instantiate() != nullptr;
}

void GameSession::Frame(float dt) {
    if (!engine || quit) return;
    if (frameWatch) frameWatch(dt);
    // The first frame only records the size, since no earlier fit needs repeating. Later a change
    // from 720 to 800 wide refits before the tick, so that frame already runs with the new layout.
    if (engine::Screen::width != screenW || engine::Screen::height != screenH) {
        // A window resized (or a recorded resize replayed): the canvases fit again.
        if (framesRun > 0) refit.Run(*engine);
        screenW = engine::Screen::width;
        screenH = engine::Screen::height;
    }
    engine->Tick(dt);
    ++framesRun;
    virtualSeconds += dt;
}

void GameSession::Pause(bool paused) {
    if (!engine) return;
    if (pauseWatch) pauseWatch(paused);
    engine->SetPaused(paused);
    // A paused app can be ended by the system without a Quit, so the preferences are saved now.
    if (paused) engine::PlayerPrefs::Save();
}

void GameSession::Quit() {
    if (!engine) return;
    // A second call, such as the destructor's after an explicit Quit, does not quit the engine
    // again but still saves and calls quitWatch.
    if (!engine->QuitRequested()) engine->Quit();
    quit = true;
    engine::PlayerPrefs::Save();
    if (quitWatch) quitWatch();
}

bool GameSession::QuitRequested() const {
    return quit || (engine && engine->QuitRequested());
}
