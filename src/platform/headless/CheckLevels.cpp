#include "platform/headless/CheckLevels.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/App_61.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/LevelChecker.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/LevelRig.h"
#include "gameplay/MainManager.h"

namespace {

struct Line {
    int level = 0, loaded = 0, moving = 0, tried = 0, won = 0, trivial = 0;
    float x = 0, hold = 0;
};

// One worker: its own engine and rig, levels w, w + n, w + 2n ... One line of
// numbers per level on `out`.
void Worker(int w, int n, int total, int loop, FILE* out) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine e;
    App_61::gameData = std::make_shared<GameData>();
    LevelHooks::isForecOpen = false;  // no gifts or reward screens in between
    LevelRig rig;
    if (!rig.Build(total, loop)) return;
    LevelChecker checker(rig);
    for (int i = w; i < total; i += n) {
        LevelChecker::Report r = checker.Check(i);
        std::fprintf(out, "%d %d %d %d %d %d %g %g\n", i, r.loaded, r.moving, r.tried, r.won,
                     r.winsWithoutAiming, r.firstWinX, r.firstWinHold);
        std::fflush(out);
    }
    e.ClearScene();
    App_61::Reset();
}

}  // namespace

int CheckLevelsMain(const LaunchOptions& options) {
    if (!options.contentDir.empty()) engine::Paths::SetContentRoot(options.contentDir);
    int total = 0, loop = 0;
    std::string error;
    if (!LevelRig::ReadSceneSettings(total, loop, error) || total < 1) {
        std::fprintf(stderr, "slotdrift: --check-levels: %s\n", error.empty() ? "no levels" : error.c_str());
        return 1;
    }
    // Nothing the checker does may touch the player's real preferences.
    std::string dataDir = options.dataDir;
    if (dataDir.empty())
        dataDir = (std::filesystem::temp_directory_path() / ("slotdrift-check-" + std::to_string(getpid())))
                      .string();
    engine::Paths::SetDataDir(dataDir);
    engine::Paths::EnsureDataDir();
    engine::PlayerPrefs::Store().Open(engine::Paths::DataDir() / "prefs.json");

    auto start = std::chrono::steady_clock::now();
    const int workers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, std::min(8, total));
    std::vector<std::pair<pid_t, FILE*>> children;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            Worker(w, workers, total, loop, out);
            std::fclose(out);
            _exit(0);
        }
        close(fds[1]);
        children.push_back({pid, fdopen(fds[0], "r")});
    }
    std::map<int, Line> lines;
    for (auto& [pid, in] : children) {
        Line l;
        while (std::fscanf(in, "%d %d %d %d %d %d %g %g", &l.level, &l.loaded, &l.moving, &l.tried, &l.won,
                           &l.trivial, &l.x, &l.hold) == 8)
            lines[l.level] = l;
        std::fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    int winnable = 0;
    bool ok = true;
    for (int i = 0; i < total; ++i) {
        auto it = lines.find(i);
        if (it == lines.end() || !it->second.loaded) {
            std::printf("Level%-3d  not checked: the template could not be built\n", i + 1);
            ok = false;
            continue;
        }
        const Line& l = it->second;
        std::string verdict = "ok";
        if (l.won == 0) {
            verdict = "NOT WINNABLE";
            ok = false;
        } else if (l.trivial) {
            verdict = "WON WITHOUT AIMING";
            ok = false;
        }
        if (l.won > 0) ++winnable;
        std::printf("Level%-3d %s  %3d of %4d aims win (%5.1f%%)", i + 1, l.moving ? "moving" : "static",
                    l.won, l.tried, 100.0 * l.won / std::max(1, l.tried));
        if (l.won > 0) std::printf("  e.g. finger %+.0f after %.2f s", l.x, l.hold);
        std::printf("  %s\n", verdict.c_str());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d of %d levels winnable (%.1f s wall, %d workers)\n", winnable, total, wall, workers);
    if (options.dataDir.empty()) std::filesystem::remove_all(dataDir);
    return ok ? 0 : 1;
}
