// The whole game, booted from the shipped content as the player meets it:
// - a frame of the busiest level (Level20) with the HUD and the top bar open
//   and the finger aiming (the autoplay bot walks the new player's screens
//   first, then the level is built and held);
// - opening and closing a pop-up (the settings) through the screen manager;
// - boot to the first interactive frame (the loading screen takes presses);
// - the trajectory the path controller computes every aiming frame;
// - autoplay frames per second: the game binary playing 30 levels.
// Budgets are in bench/budgets.json (./dev bench prints them beside the figures).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchGame.h"
#include "app/App_61.h"
#include "audio/AudioMgr.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "events/EventMgr.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainManager.h"
#include "gameplay/ParabolaExtension.h"
#include "gameplay/ScreenLookup.h"
#include "platform/headless/AutoplayAimer.h"
#include "platform/headless/AutoplayBot.h"
#include "platform/headless/GameSession.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

using benchgame::EnteredGame;
using benchgame::FreshDir;
using benchgame::kBusiestLevel;
using benchgame::kDt;
using benchgame::ResetStatics;

void BM_GameFrameBusiestLevelWithHud(benchmark::State& state) {
    EnteredGame g;
    if (!g.ok) {
        state.SkipWithError("the game could not be entered");
        return;
    }
    MainManager::Instance()->isRetry = true;
    MainManager::Instance()->CreateLevel(kBusiestLevel);
    const engine::Vector2 finger{engine::Screen::width * 0.6f, engine::Screen::height * 0.5f};
    for (int i = 0; i < 30; ++i) g.session->Frame(kDt);  // pieces under way
    for (auto _ : state) {
        engine::Input::FeedPointer(true, finger);
        g.session->Frame(kDt);
    }
    engine::Input::FeedPointer(false, finger);
}
BENCHMARK(BM_GameFrameBusiestLevelWithHud)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

void BM_PopupOpenClose(benchmark::State& state) {
    EnteredGame g;
    if (!g.ok) {
        state.SkipWithError("the game could not be entered");
        return;
    }
    UIManager* ui = UIManager::Instance();
    for (auto _ : state) {
        ui->OpenUI(EUITYPE::UISet_61);
        g.session->Frame(kDt);  // entered and drawn once
        ui->CloseUI(EUITYPE::UISet_61);
        g.session->Frame(kDt);  // destroyed at the end of the frame
    }
}
BENCHMARK(BM_PopupOpenClose)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

void BM_BootToFirstInteractiveFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        state.PauseTiming();
        ResetStatics();
        LaunchOptions options;
        options.headless = true;
        fs::path dir = FreshDir("boot");
        options.dataDir = dir.string();
        state.ResumeTiming();
        {
            GameSession session(options);
            if (!session.Boot()) {
                state.SkipWithError("the game did not boot");
                break;
            }
            // The first frame draws the loading screen, whose consent box takes presses.
            do session.Frame(kDt);
            while (!ScreenLookup::OpenBase(EUITYPE::UILoading_61) && session.FramesRun() < 60);
            state.PauseTiming();
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
        state.ResumeTiming();
    }
    ResetStatics();
}
BENCHMARK(BM_BootToFirstInteractiveFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TrajectoryCalculateMovement(benchmark::State& state) {
    // The shipped levels' controller settings: 30 points two physics steps apart.
    const engine::Vector3 forward{0.3f, 0, 0.95f};
    for (auto _ : state) {
        auto points = ParabolaExtension::CalculateMovement({0, 0, 0}, {0, 0, 0}, {-6, 0, -2.93f}, 30, 2,
                                                           forward * 25.0f, forward, 1, 0);
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_TrajectoryCalculateMovement)->Unit(benchmark::kMicrosecond);

void BM_AutoplayFramesPerSecond(benchmark::State& state) {
    double fps = 0;
    long frames = 0;
    for (auto _ : state) {
        fs::path dir = FreshDir("autoplay");
        std::string cmd = std::string("'") + SLOTDRIFT_BINARY +
                          "' --headless --autoplay 30 --seed 1 --data-dir '" + dir.string() + "' 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        std::string last;
        char line[8192];
        while (p && std::fgets(line, sizeof line, p)) last = line;
        const int rc = p ? pclose(p) : -1;
        std::error_code ec;
        fs::remove_all(dir, ec);
        auto summary = nlohmann::json::parse(last, nullptr, false);
        if (rc != 0 || !summary.is_object()) {
            state.SkipWithError("the autoplay run failed");
            return;
        }
        fps = summary.value("fps", 0.0);
        frames = summary.value("frames", 0L);
    }
    state.counters["fps"] = fps;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_AutoplayFramesPerSecond)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
