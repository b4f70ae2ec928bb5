#pragma once
// Where the autoplay bot puts its finger and when it lets go. The search runs
// in a helper process of its own (forked before the game boots), because it
// needs an engine and a level of its own: there the level checker's rig
// builds the level, the trajectory the path controller predicts for every
// finger position of the checker's grid is compared with the exit slot, and
// the aims whose curve comes near the slot are played out through the
// checker at release moments from the earliest one the bot can still make.
// Nothing is tabled in advance; the same question always gets the same
// answer, so autoplay runs stay reproducible.
//
//   AutoplayAimer aimer;
//   aimer.Start(options);                      // before GameSession::Boot
//   auto aim = aimer.Ask(level, earliest, 0, phase);  // frames counted from the build
//
// Frame numbers count the frames after the one in which the level was built:
// frame 1 is the first in which the level's pieces run. The bot holds the
// finger before `releaseFrame` and lifts it for that frame.
//
// The physics steps every 0.02 s and the frames are 1/60 s, so a level built
// at a different moment sees its physics steps fall elsewhere between its
// frames; on levels whose winning moments are a few frames wide that decides
// a run. `phase` is that offset (FixedStepPhase() right after the frame in
// which the level was built) and the helper plays its levels from the same.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/headless/LaunchOptions.h"

class LevelChecker;
class LevelRig;

class AutoplayAimer {
public:
    struct Aim {
        float fingerX = 0;     // UI-root x
        int releaseFrame = 0;  // the finger is up for this frame after the build
        int plays = 0;         // levels played out to find it
        int runLength = 0;     // neighbouring grid positions that win too (robustness)
    };

    AutoplayAimer() = default;
    ~AutoplayAimer();
    AutoplayAimer(const AutoplayAimer&) = delete;
    AutoplayAimer& operator=(const AutoplayAimer&) = delete;

    // Forks the helper; false (logged) when it cannot start. Call before the
    // game's engine exists: the helper must not inherit a running game.
    bool Start(const LaunchOptions& options);
    // The `attempt`-th winning aim (0 = the most robust of the earliest moment)
    // for zero-based level `level` released no earlier than `earliestFrame`.
    // nullopt when the helper found none or is gone.
    std::optional<Aim> Ask(int level, int earliestFrame, int attempt, float phase);
    void Stop();

    // The search itself, as the helper runs it (exposed for the benchmarks).
    static std::optional<Aim> Search(LevelRig& rig, LevelChecker& checker, int level, int earliestFrame,
                                     int attempt, float phase);
    // The running engine's game time since its last physics step (0 ..< one step).
    static float FixedStepPhase();
    // Ticks the engine (a frame as short as needed) until FixedStepPhase() is `phase`.
    static void SetFixedStepPhase(float phase);

    // The helper's own data folder, removed when it stops.
    static std::filesystem::path ScratchDir(pid_t helper);

private:
    static void Serve(int in, int out, const LaunchOptions& options);
    pid_t pid = -1;
    int toHelper = -1, fromHelper = -1;
};
