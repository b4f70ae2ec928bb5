#pragma once
// One run of the game, shared by the headless and the desktop front ends:
// paths and preference store, the engine with its modules, the component
// types, the scene; then frames; then quit the way the phone engine quits
// (behaviours hear OnApplicationQuit, the record is saved, the store flushed).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/DataDirLock.h"
#include "engine/core/Engine.h"
#include "platform/headless/CanvasRefit.h"
#include "platform/headless/LaunchOptions.h"

class GameSession {
public:
    explicit GameSession(const LaunchOptions& options);
    ~GameSession();

    // false (with a logged reason) when the run cannot start.
    bool Boot();
    // Boot failed because another process runs on the data folder; the front
    // ends exit with 2 for it, as for a bad argument.
    bool LockRefused() const { return lockRefused; }
    // Runs after the engine modules exist and before the scene loads: the
    // platform swaps in its renderer and sound device here.
    std::function<void(engine::Engine&)> installPlatform;
    // Runs right after installPlatform: the input recorder and replayer set the
    // seed, the clocks, the screen and the store of the run here.
    std::function<void(engine::Engine&)> prepareRun;
    // Watchers of what the platform hands the session (the input recorder): a
    // frame's time just before the frame runs, the switch to the background and
    // back, and each Quit after its save.
    std::function<void(float dt)> frameWatch;
    std::function<void(bool paused)> pauseWatch;
    std::function<void()> quitWatch;
    void Frame(float dt);
    // The app goes to the background (true) or comes back (false).
    void Pause(bool paused);
    // Saves and flushes; safe to call more than once.
    void Quit();
    bool QuitRequested() const;
    // Forgets what the process-wide services kept from a run (the registries,
    // singletons, event bus, SDK state), so the next run in the same process
    // (tests, replays) starts as a fresh process would. Runs when a session ends.
    static void ResetProcessState();

    engine::Engine& Engine() { return *engine; }
    const LaunchOptions& Options() const { return options; }
    long FramesRun() const { return framesRun; }
    double VirtualSeconds() const { return virtualSeconds; }

private:
    void InstallModules();
    bool LoadScene();

    LaunchOptions options;
    std::unique_ptr<engine::Engine> engine;
    CanvasRefit refit;
    int screenW = -1, screenH = -1;  // the screen size the last frame ran with
    long framesRun = 0;
    double virtualSeconds = 0;
    bool quit = false;
    bool lockRefused = false;
    // Held from Boot until the session is gone; the destructor's last save runs before it goes.
    std::shared_ptr<engine::DataDirLock> dataLock;
};
