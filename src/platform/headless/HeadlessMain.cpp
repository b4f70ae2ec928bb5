/*
 * Parses the arguments, answers the ones that need no game, and hands the special modes to their
 * own runners. What is left is a plain run: a session booted with an optional recorder attached,
 * stepped at a fixed 1/60 s until its frames are used up, the game asks to quit or a signal
 * arrives. Each of these ends still passes through Quit, so the save happens before the summary is
 * printed.
 */
#include "platform/headless/HeadlessMain.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "platform/headless/Autoplay.h"
#include "platform/headless/CheckLevels.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/InputRecorder.h"
#include "platform/headless/InputReplayer.h"
#include "platform/headless/QuitSignals.h"

int HeadlessMain(const std::vector<std::string>& args) {
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "slotdrift: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("slotdrift %s\ncontent: %s\n", SLOTDRIFT_VERSION,
                    (options.contentDir.empty() ? engine::Paths::ContentRoot().string() : options.contentDir)
                        .c_str());
        return 0;
    }
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "slotdrift: --screenshot draws in a window and cannot run headless%s\n",
                     options.headless ? "" : " (no display found)");
        return 2;
    }
    if (!options.CheckOutputs(error)) {
        std::fprintf(stderr, "slotdrift: %s\n", error.c_str());
        return 2;
    }
    // Set only now, because the screenshot message above needs to know what the user asked for.
    options.headless = true;
    if (options.checkLevels) return CheckLevelsMain(options);
    // Comes before the autoplay and replay branches so that signals are caught in those runs too.
    QuitSignals::Install();
    if (options.autoplay > 0) return AutoplayMain(options);
    if (!options.replay.empty()) return InputReplayer::RunHeadless(options);
    auto wallStart = std::chrono::steady_clock::now();
    GameSession session(options);
    InputRecorder recorder;
    // Must come before Boot: the recorder's boot lines are written from a callback that Boot runs.
    if (!recorder.Start(options, session)) return 1;
    if (!session.Boot()) return session.LockRefused() ? 2 : 1;

    const float dt = 1.0f / 60.0f;
    // Without --seconds a headless run plays one minute of virtual time.
    double seconds = options.seconds >= 0 ? options.seconds : 60.0;
    // Adding 0.5 rounds to the nearest frame: 0.01 s gives 0.6 + 0.5, cut to 1 frame.
    long frames = static_cast<long>(seconds * 60.0 + 0.5);
    for (long i = 0; i < frames && !session.QuitRequested() && !QuitSignals::Caught(); ++i) session.Frame(dt);
    session.Quit();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::string stopped = QuitSignals::Caught() ? ", stopped by " + QuitSignals::Name() : "";
    std::printf("slotdrift: %ld frames, %.2f s virtual, %.2f s wall%s\n", session.FramesRun(),
                session.VirtualSeconds(), wall, stopped.c_str());
    std::fflush(stdout);
    return QuitSignals::Caught() ? QuitSignals::ExitCode() : 0;
}
