/*
 * Checks the levels in several forked workers and prints a verdict for each. CheckLevelsMain reads
 * the level count and opens the preferences, then forks; every worker builds its own engine and
 * rig and sends its findings as text lines through a pipe. The parent drains the pipes one after
 * another, merges the lines by level index, and only then judges and prints them in level order.
 * Whatever the workers need from the parent must be set up before the fork, because they inherit
 * it as a copy.
 */
#include "platform/headless/CheckLevels.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
#include "platform/headless/QuitSignals.h"

namespace {

// What the parent knows of one level. The default loaded = 0 matters: an entry created by P lines
// alone still counts as not checked.
struct Line {
    int level = 0, loaded = 0, moving = 0, tried = 0, won = 0, trivial = 0;
    float x = 0, hold = 0, cycle = 0, earliest = -1, median = 0, shortest = 0;
    std::vector<std::string> problems;
};

// Verdict limits: the drive must be long enough to see the drift, and a
// moving level must give its first chance soon.
constexpr float kShortestMedianDrive = 0.6f;
// The limit itself passes, and static levels are held to it too: a first win at 3.5 s is accepted,
// one at 3.6 s gets WAITS TOO LONG.
constexpr float kLongestFirstWait = 3.5f;

// One worker: its own engine and rig, levels w, w + n, w + 2n ... Per level a
// line "R <numbers>" and a line "P <level> <text>" per layout problem on `out`.
void Worker(int w, int n, int total, int loop, FILE* out) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine e;
    App_61::gameData = std::make_shared<GameData>();
    LevelHooks::isForecOpen = false;  // no gifts or reward screens in between
    LevelRig rig;
    // A rig that fails to build sends no lines, so the parent reports this worker's levels as not
    // checked and the run fails.
    if (!rig.Build(total, loop)) return;
    LevelChecker checker(rig);
    // Stepping by n splits the levels without any talk between workers: of 10 levels and 4
    // workers, worker 1 takes indices 1, 5 and 9.
    for (int i = w; i < total; i += n) {
        LevelChecker::Report r = checker.Check(i);
        for (const std::string& p : r.layoutProblems) std::fprintf(out, "P %d %s\n", i, p.c_str());
        std::fprintf(out, "R %d %d %d %d %d %d %g %g %g %g %g %g\n", i, r.loaded, r.moving, r.tried, r.won,
                     r.winsWithoutAiming, r.firstWinX, r.firstWinHold, r.cycle, r.earliestWin, r.medianDrive,
                     r.shortestDrive);
        // Flushed per level, so results already found reach the pipe even if a later level ends
        // the worker.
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
    // The process id keeps runs at the same time out of each other's scratch folder. A folder
    // given in the options is used as it is and never removed.
    if (dataDir.empty())
        dataDir = (std::filesystem::temp_directory_path() / ("slotdrift-check-" + std::to_string(getpid())))
                      .string();
    engine::Paths::SetDataDir(dataDir);
    engine::Paths::EnsureDataDir();
    engine::PlayerPrefs::Store().Open(engine::Paths::DataDir() / "prefs.json");
    // Ctrl-C or a TERM stops the workers and still removes the scratch folder.
    QuitSignals::Install();
    // Signals every worker before waiting for the first, so they end side by side. The folder goes
    // only after all are reaped, as a live worker could still write into it. Waits broken off by a
    // signal are repeated, and entries with pid -1 are passed over.
    auto stopped = [&](const std::vector<std::pair<pid_t, FILE*>>& workers) {
        for (const auto& child : workers)
            if (child.first > 0) kill(child.first, SIGTERM);
        for (const auto& child : workers) {
            int status = 0;
            while (child.first > 0 && waitpid(child.first, &status, 0) < 0 && errno == EINTR) {
            }
        }
        if (options.dataDir.empty()) std::filesystem::remove_all(dataDir);
        std::fprintf(stderr, "slotdrift: --check-levels: %s, stopped\n", QuitSignals::Name().c_str());
        return QuitSignals::ExitCode();
    };

    auto start = std::chrono::steady_clock::now();
    // Half the hardware threads, from 1 to 4 and never more than there are levels: 6 threads give
    // 3 workers, and an unknown count, reported as 0, gives 1.
    const int workers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, std::min(4, total));
    std::vector<std::pair<pid_t, FILE*>> children;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        // Text still buffered at the fork would be copied into the child and could be printed
        // twice.
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            // A worker ends at once on a signal; the parent cleans up.
            for (int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, SIG_DFL);
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            Worker(w, workers, total, loop, out);
            std::fclose(out);
            // Leaves without the exit handlers and static destructors inherited from the parent,
            // which are the parent's to run.
            _exit(0);
        }
        // The parent must give up its write end, or fgets would never see the end of the stream
        // once the worker is done.
        close(fds[1]);
        children.push_back({pid, fdopen(fds[0], "r")});
        if (QuitSignals::Caught()) return stopped(children);
    }
    std::map<int, Line> lines;
    // Reading in turn cannot deadlock: a worker whose pipe is full just waits until the parent
    // comes to it.
    for (auto& [pid, in] : children) {
        char buf[1024];
        while (std::fgets(buf, sizeof buf, in)) {
            std::string text(buf);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            int level = 0, used = 0;
            // %n stores how many characters were read but is not counted in the result, hence 1.
            // For "P 12 text" used is 5, where the text begins.
            if (text.rfind("P ", 0) == 0 && std::sscanf(text.c_str(), "P %d %n", &level, &used) == 1) {
                lines[level].problems.push_back(text.substr(used));
                continue;
            }
            Line l;
            if (std::sscanf(text.c_str(), "R %d %d %d %d %d %d %g %g %g %g %g %g", &l.level, &l.loaded,
                            &l.moving, &l.tried, &l.won, &l.trivial, &l.x, &l.hold, &l.cycle, &l.earliest,
                            &l.median, &l.shortest) == 12) {
                // A level's P lines arrive before its R line, so the problems gathered so far move
                // into the new record before it replaces the entry.
                l.problems = std::move(lines[l.level].problems);
                lines[l.level] = l;
            }
        }
        // Ctrl-C in a terminal reaches the workers too and ends their pipes early; this check
        // keeps such half results from being judged.
        if (QuitSignals::Caught()) return stopped(children);
        std::fclose(in);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Marks the worker as reaped, so that a later stop neither signals nor waits for a process
        // id the system may have given away again.
        pid = -1;
    }
    if (QuitSignals::Caught()) return stopped(children);

    int winnable = 0, sound = 0;
    bool ok = true;
    for (int i = 0; i < total; ++i) {
        auto it = lines.find(i);
        if (it == lines.end() || !it->second.loaded) {
            std::printf("Level%-3d  not checked: the template could not be built\n", i + 1);
            ok = false;
            continue;
        }
        const Line& l = it->second;
        std::vector<std::string> verdicts;
        if (!l.problems.empty()) verdicts.push_back("LAYOUT");
        if (l.won == 0) verdicts.push_back("NOT WINNABLE");
        if (l.trivial) verdicts.push_back("WON WITHOUT AIMING");
        if (l.won > 0 && l.median < kShortestMedianDrive) verdicts.push_back("DRIVE TOO SHORT");
        if (l.won > 0 && l.earliest > kLongestFirstWait) verdicts.push_back("WAITS TOO LONG");
        if (l.won > 0) ++winnable;
        if (verdicts.empty()) ++sound;
        std::printf("Level%-3d %s", i + 1, l.moving ? "moving" : "static");
        if (l.moving)
            std::printf(" %4.1f s", l.cycle);
        else
            std::printf("       ");
        std::printf("  %4d of %4d (aim, moment) win %5.1f%%", l.won, l.tried,
                    100.0 * l.won / std::max(1, l.tried));
        if (l.won > 0)
            std::printf("  drive %.2f s median, %.2f s shortest  first win: finger %+.0f after %.2f s",
                        l.median, l.shortest, l.x, l.hold);
        std::string verdict;
        for (const auto& v : verdicts) verdict += (verdict.empty() ? "" : ", ") + v;
        std::printf("  %s\n", verdict.empty() ? "ok" : verdict.c_str());
        for (const std::string& p : l.problems) std::printf("    layout: %s\n", p.c_str());
        // One verdict on any level fails the whole run, even when the level is winnable; the
        // summary therefore counts winnable and sound levels apart.
        ok = ok && verdicts.empty();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d of %d levels winnable, %d of %d sound (%.1f s wall, %d workers)\n", winnable, total,
                sound, total, wall, workers);
    if (options.dataDir.empty()) std::filesystem::remove_all(dataDir);
    return ok ? 0 : 1;
}
