#include "platform/headless/AutoplayAimer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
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
#include "gameplay/ParkingScript.h"
#include "gameplay/PlayController.h"
#include "platform/headless/QuitSignals.h"

using engine::GameObject;
using engine::Log;
using engine::Vector3;

namespace {

// A curve whose nearest point stays further than this from the slot's centre
// cannot park (the car must come within 3 units); a little slack keeps aims
// whose last stretch the drift swings into the slot.
constexpr float kNearSlot = 5.0f;
// Release moments of a moving level are tried every half second: finer than
// the checker's grid, so the bot rarely waits long for its moment.
constexpr int kMomentStepFrames = 30;
// Levels whose winning moments are narrower are searched again at these steps.
constexpr int kFineStepFrames = 6;
// How many of the near aims are tried at every moment before the others.
constexpr size_t kNearestFirst = 4;
// Frames are 1/60 s and physics steps 0.02 s: every six frames the steps fall
// in the same places again.
constexpr int kPhasePatternFrames = 6;
// The frames of a search play's hold in which the finger is down.
constexpr int kPressedFrames = 6;
// How soon after its build a level without moving pieces is released in the
// plays that search it.
constexpr int kStillHold = 15;

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadLine(int fd, std::string& line) {
    line.clear();
    char c;
    while (true) {
        ssize_t n = read(fd, &c, 1);
        // A quit signal interrupts the wait for an answer; the game then stops.
        if (n < 0 && errno == EINTR && !QuitSignals::Caught()) continue;
        if (n <= 0) return false;
        if (c == '\n') return true;
        line.push_back(c);
    }
}

// Builds the level fresh, as a retry (no start-of-level step).
GameObject* Rebuild(LevelRig& rig, int level) {
    MainManager* mm = rig.manager;
    if (GameObject* pre = mm->_nextLevelObj.Get()) engine::Object::Destroy(pre);
    mm->_nextLevelObj.Reset();
    mm->isRetry = true;
    mm->CreateLevel(level);
    engine::Engine::Get().Tick(1 / 60.f);
    return mm->_currentLevelObj.Get();
}

// Finger positions of the checker's grid whose predicted curve passes near
// the exit slot, nearest first; the whole grid when the level has no slot or
// no controller to ask.
std::vector<float> CandidatesNearSlot(LevelRig& rig, const LevelChecker& checker, int level, bool& moving) {
    std::vector<float> grid;
    for (float x = checker.minX; x <= checker.maxX + 1e-3f; x += checker.stepX) grid.push_back(x);
    moving = false;
    GameObject* lv = Rebuild(rig, level);
    if (!lv) return {};
    moving = LevelChecker::Moves(lv);
    auto* pc = lv->GetComponentInChildren<PlayController>(true);
    auto* slot = lv->GetComponentInChildren<ParkingScript>(true);
    if (!pc || !slot) return grid;
    const Vector3 goal = slot->transform()->position();
    std::vector<std::pair<float, float>> near;  // distance, x
    for (float x : grid) {
        rig.Press(x);
        engine::Engine::Get().Tick(1 / 60.f);
        float best = 1e9f;
        for (const Vector3& p : pc->pointArr) best = std::min(best, std::hypot(p.x - goal.x, p.z - goal.z));
        if (best < kNearSlot) near.push_back({best, x});
    }
    // Let go without launching: the next play builds the level again anyway.
    MainManager::GameState = GameState::Pause;
    rig.Release(0);
    engine::Engine::Get().Tick(1 / 60.f);
    if (near.empty()) return grid;
    std::sort(near.begin(), near.end());
    std::vector<float> out;
    for (auto& [d, x] : near) out.push_back(x);
    return out;
}

}  // namespace

std::optional<AutoplayAimer::Aim> AutoplayAimer::Search(LevelRig& rig, LevelChecker& checker, int level,
                                                        int earliestFrame, int attempt, float phase) {
    bool moving = false;
    const std::vector<float> near = CandidatesNearSlot(rig, checker, level, moving);
    if (near.empty()) return std::nullopt;
    std::vector<float> grid;
    for (float x = checker.minX; x <= checker.maxX + 1e-3f; x += checker.stepX) grid.push_back(x);
    // The aims whose curves come nearest, tried first at every moment: at
    // most moments of a moving level nothing wins, and the near aims that
    // win at all are mostly among these.
    const std::vector<float> nearest(near.begin(), near.begin() + std::min(near.size(), kNearestFirst));
    // Everything not near the slot, for when the near aims never win.
    std::vector<float> rest;
    for (float x : grid)
        if (std::find(near.begin(), near.end(), x) == near.end()) rest.push_back(x);

    // The checker's hold H frames releases in frame H + 2 after the build.
    const int firstHold = std::max(1, earliestFrame - 2);
    const int window = moving ? static_cast<int>(std::max(1.0f, checker.LongestCycle()) * 60) : 0;
    int plays = 0;
    // The play an aim is given by, frame for frame the bot's: the finger is
    // up until the frame the bot aims in, then held one frame at a time up to
    // the release, so that timers and the pieces' starts fall in the same
    // frames as in the game. While the finger is down the car's body sinks a
    // little more every frame, and the drive starts from where it is: how
    // long the finger has been down decides narrow levels.
    auto botWin = [&](float x, int hold) {
        ++plays;
        SetFixedStepPhase(phase);
        return checker.RunHeld(level, x, hold, firstHold).outcome == GameState::Success;
    };
    // The plays that find it press the finger only for the last frames of
    // the hold (a frame without an aim costs half as much): the finger's x
    // changes nothing before it is down, only the sinking car differs. A
    // level with nothing that moves by itself is the same later as soon after
    // its build, so its plays release early, at the same place of the
    // six-frame pattern of the physics steps.
    auto quickWin = [&](float x, int hold) {
        ++plays;
        const int pressed = std::min(kPressedFrames, hold - firstHold + 1);
        if (!moving && hold > kStillHold)
            hold -= (hold - kStillHold) / kPhasePatternFrames * kPhasePatternFrames;
        SetFixedStepPhase(phase);
        return checker.RunHeld(level, x, hold, hold - pressed + 1).outcome == GameState::Success;
    };

    int found = 0;
    int refuted = 0;                        // aims the quick plays found that lost played as the bot plays
    std::set<std::pair<int, float>> tried;  // (hold, x) already played
    std::optional<Aim> chosen;
    // Wins at one moment, in runs of neighbouring grid positions; the middle
    // of a long run survives the small differences between this rig and the
    // real scene best (the finger lands on a whole pixel). An aim the quick
    // plays found is given only once it has won played as the bot plays it.
    auto tryMoment = [&](int hold, const std::vector<float>& xs, bool quick) {
        std::vector<float> wins;
        auto playAll = [&](const std::vector<float>& aims) {
            for (float x : aims) {
                if (!tried.insert({hold, x}).second) continue;
                if (quick ? quickWin(x, hold) : botWin(x, hold)) wins.push_back(x);
            }
        };
        playAll(xs);
        // A win of the nearest aims: the other near ones at this moment too,
        // so that the whole run of winning aims is known.
        if (!wins.empty() && &xs == &nearest) playAll(near);
        if (wins.empty()) return false;
        std::sort(wins.begin(), wins.end());
        std::vector<std::pair<int, float>> runs;  // length, middle x
        for (size_t i = 0; i < wins.size();) {
            size_t j = i + 1;
            while (j < wins.size() && std::fabs(wins[j] - wins[j - 1] - checker.stepX) < 1e-3f) ++j;
            runs.push_back({static_cast<int>(j - i), wins[i + (j - i - 1) / 2]});
            i = j;
        }
        std::stable_sort(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (auto& [length, x] : runs) {
            if (quick && !botWin(x, hold)) {
                ++refuted;
                continue;
            }
            if (found++ < attempt) continue;
            chosen = Aim{x, hold + 2, plays, length};
            return true;
        }
        return false;
    };
    // Near aims on the coarse grid of moments, then the rest of the aims;
    // then, for the levels whose winning moments are narrow, the near aims at
    // a tenth of a second over one longest cycle (a level with none left from
    // here is started again by the bot).
    const std::vector<float>* const lists[] = {&nearest, &near, &rest};
    auto search = [&](bool quick) {
        tried.clear();
        found = 0;
        for (int step : {kMomentStepFrames, kFineStepFrames}) {
            for (const std::vector<float>* xs : lists) {
                if (xs->empty() || (xs != &near && step != kMomentStepFrames)) continue;
                for (int hold = firstHold; hold <= firstHold + window; hold += step)
                    if (tryMoment(hold, *xs, quick)) return true;
            }
            if (!moving) break;
        }
        return false;
    };
    if (search(true)) return chosen;
    // The quick plays' wins lost played as the bot plays: on this level the
    // depth of the car decides, and only the bot's plays tell.
    if (refuted > 0 && search(false)) {
        chosen->plays = plays;
        return chosen;
    }
    return std::nullopt;
}

float AutoplayAimer::FixedStepPhase() {
    const engine::Engine& e = engine::Engine::Get();
    const double step = e.settings.fixedDeltaTime;
    // Every frame's time goes into the fixed-step loop (no frame of the bot's
    // runs is long enough to be cut short), so what is left over is the
    // game time the steps have not reached yet.
    double left = std::fmod(e.clock.time - e.clock.fixedTime, step);
    if (left < 0) left += step;
    // The loop takes a step a hair early rather than a frame late.
    if (left > step - 1e-6) left = 0;
    return static_cast<float>(left);
}

void AutoplayAimer::SetFixedStepPhase(float phase) {
    engine::Engine& e = engine::Engine::Get();
    const float step = e.settings.fixedDeltaTime;
    float dt = phase - FixedStepPhase();
    if (dt < 0) dt += step;
    if (dt > 1e-6f && dt < step - 1e-6f) e.Tick(dt);
}

void AutoplayAimer::Serve(int in, int out, const LaunchOptions& options) {
    signal(SIGPIPE, SIG_IGN);
    // Ctrl-C reaches the whole process group: the helper leaves the quitting
    // to the game, which closes the pipe (or ends the helper with SIGTERM).
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    signal(SIGTERM, SIG_DFL);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    if (!options.contentDir.empty()) engine::Paths::SetContentRoot(options.contentDir);
    int total = 0, loop = 0;
    std::string error;
    if (!LevelRig::ReadSceneSettings(total, loop, error) || total < 1) {
        Log::Error("autoplay aimer: " + (error.empty() ? std::string("no levels") : error));
        return;
    }
    // The helper's levels must never touch the player's store.
    auto dir = ScratchDir(getpid());
    engine::Paths::SetDataDir(dir.string());
    engine::Paths::EnsureDataDir();
    engine::PlayerPrefs::Store().Open(engine::Paths::DataDir() / "prefs.json");
    {
        engine::Engine e;
        App_61::gameData = std::make_shared<GameData>();
        LevelHooks::isForecOpen = false;  // the plain level flow: no reward screens
        LevelRig rig;
        if (rig.Build(total, loop)) {
            LevelChecker checker(rig);
            std::map<std::tuple<int, int, int, long>, std::optional<Aim>> cache;
            std::string line;
            while (ReadLine(in, line)) {
                int level = 0, earliest = 0, attempt = 0;
                float phase = 0;
                if (std::sscanf(line.c_str(), "%d %d %d %f", &level, &earliest, &attempt, &phase) != 4) break;
                const int t = MainManager::TemplateIndexFor(level, total, loop);
                auto key = std::make_tuple(t, earliest, attempt, std::lround(phase * 1e5));
                auto it = cache.find(key);
                if (it == cache.end())
                    it = cache.emplace(key, Search(rig, checker, t, earliest, attempt, phase)).first;
                char reply[128];
                if (it->second)
                    std::snprintf(reply, sizeof reply, "%.3f %d %d %d\n", it->second->fingerX,
                                  it->second->releaseFrame, it->second->plays, it->second->runLength);
                else
                    std::snprintf(reply, sizeof reply, "none\n");
                if (!WriteAll(out, reply)) break;
            }
        }
        e.ClearScene();
        App_61::Reset();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

bool AutoplayAimer::Start(const LaunchOptions& options) {
    int up[2], down[2];
    if (pipe(up) != 0) return false;
    if (pipe(down) != 0) {
        close(up[0]);
        close(up[1]);
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid = fork();
    if (pid < 0) {
        Log::Error("autoplay: the aiming helper could not be started");
        for (int fd : {up[0], up[1], down[0], down[1]}) close(fd);
        return false;
    }
    if (pid == 0) {
        close(up[1]);
        close(down[0]);
        Serve(up[0], down[1], options);
        _exit(0);
    }
    close(up[0]);
    close(down[1]);
    toHelper = up[1];
    fromHelper = down[0];
    return true;
}

std::optional<AutoplayAimer::Aim> AutoplayAimer::Ask(int level, int earliestFrame, int attempt, float phase) {
    if (toHelper < 0) return std::nullopt;
    char request[96];
    std::snprintf(request, sizeof request, "%d %d %d %.7f\n", level, earliestFrame, attempt, phase);
    if (!WriteAll(toHelper, request)) return std::nullopt;
    std::string line;
    if (!ReadLine(fromHelper, line)) return std::nullopt;
    Aim aim;
    if (std::sscanf(line.c_str(), "%f %d %d %d", &aim.fingerX, &aim.releaseFrame, &aim.plays,
                    &aim.runLength) != 4)
        return std::nullopt;
    return aim;
}

void AutoplayAimer::Stop() {
    if (toHelper >= 0) close(toHelper);
    if (fromHelper >= 0) close(fromHelper);
    toHelper = fromHelper = -1;
    if (pid > 0) {
        // The helper may be deep in a search; the game is done with it.
        kill(pid, SIGTERM);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // However it ended, its scratch folder goes with it.
        std::error_code ec;
        std::filesystem::remove_all(ScratchDir(pid), ec);
        pid = -1;
    }
}

std::filesystem::path AutoplayAimer::ScratchDir(pid_t helper) {
    return std::filesystem::temp_directory_path() / ("slotdrift-aimer-" + std::to_string(helper));
}

AutoplayAimer::~AutoplayAimer() {
    Stop();
}
