// One headless frame of the busiest level (Level20: a lane car, a circling car,
// a barrier arm, a sliding crate, four props): physics step, the
// behaviours' updates and the tweens, with the finger aiming (the trajectory
// and its 25 markers recomputed every frame) and with the car on its path.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "app/App_61.h"
#include "audio/AudioMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/LevelRig.h"
#include "gameplay/MainManager.h"

namespace {

using benchgame::kBusiestLevel;

struct BusyLevel {
    engine::Engine e;
    LevelRig rig;
    bool ok = false;
    BusyLevel() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::Resources::ClearCache();
        engine::Input::Reset();
        MainManager::ResetForNewEngine();
        AudioMgr::ResetForNewEngine();
        App_61::gameData = std::make_shared<GameData>();
        LevelHooks::isForecOpen = false;
        ok = rig.Build(40, 10);
        if (ok) Rebuild();
    }
    ~BusyLevel() {
        e.ClearScene();
        App_61::Reset();
        LevelHooks::ResetForTests();
        MainManager::ResetForNewEngine();
        AudioMgr::ResetForNewEngine();
        engine::Input::Reset();
    }
    void Rebuild() {
        rig.manager->isRetry = true;
        rig.manager->CreateLevel(kBusiestLevel);
        for (int i = 0; i < 30; ++i) e.Tick(1 / 60.f);  // pieces under way
    }
};

void BM_BusiestLevelFrameAiming(benchmark::State& state) {
    BusyLevel w;
    if (!w.ok) {
        state.SkipWithError("the level rig could not be built");
        return;
    }
    for (auto _ : state) {
        w.rig.Press(180);
        w.e.Tick(1 / 60.f);
    }
}
BENCHMARK(BM_BusiestLevelFrameAiming)->Unit(benchmark::kMicrosecond);

void BM_BusiestLevelFrameDriving(benchmark::State& state) {
    BusyLevel w;
    if (!w.ok) {
        state.SkipWithError("the level rig could not be built");
        return;
    }
    for (auto _ : state) {
        if (MainManager::GameState != GameState::Drifting) {
            state.PauseTiming();
            w.Rebuild();
            w.rig.Press(180);
            w.e.Tick(1 / 60.f);
            w.rig.Release(180);
            w.e.Tick(1 / 60.f);
            w.e.Tick(1 / 60.f);
            state.ResumeTiming();
        }
        w.e.Tick(1 / 60.f);
    }
}
BENCHMARK(BM_BusiestLevelFrameDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
