// The economy's numbers test (300 levels of payouts, as the debug panel runs
// it) and reading the shipped configuration into its tables against a raw
// parse of the same document.

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App_61.h"
#include "economy/ConfigCheck.h"
#include "economy/DiamondSimulation.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage_61.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {

// A file that can't be opened gives an empty string here, not an error.
std::string ShippedConfig() {
    std::ifstream in(engine::Paths::StreamingAssets() / MyUIJson::kFileName);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_DiamondSimulation300Levels(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    App_61::gameData = std::make_shared<GameData>();
    MyUIJson::LoadFromText(ShippedConfig());
    WZManage_61::Init();
    double balance = 0;
    // The game data goes back to defaults before each run, inside the timing, so one run's
    // leftovers there can't reach the next.
    for (auto _ : state) {
        *App_61::gameData = GameData();
        auto result = DiamondSimulation::Run(300, false);
        balance = result.zuanShi;
        benchmark::DoNotOptimize(result);
    }
    // The last run's balance, not a sum or mean.
    state.counters["zuanShi"] = balance;
    App_61::gameData.reset();
}
BENCHMARK(BM_DiamondSimulation300Levels)->Unit(benchmark::kMicrosecond);

void BM_ConfigIntoTables(benchmark::State& state) {
    std::string text = ShippedConfig();
    for (auto _ : state) {
        // Fresh objects each pass keep problems from piling up; building and destroying them is
        // timed too.
        UIConfigData config;
        std::vector<ConfigProblem> problems;
        UIConfigData::Parse(text, config, problems);
        // Checking is timed along with parsing.
        auto broken = ConfigCheck::Check(config);
        benchmark::DoNotOptimize(broken);
        benchmark::DoNotOptimize(config);
    }
    // Ten iterations over a 2,000-byte text count as 20,000 bytes, from which the library works
    // out bytes per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ConfigIntoTables)->Unit(benchmark::kMicrosecond);

void BM_ConfigRawParse(benchmark::State& state) {
    std::string text = ShippedConfig();
    for (auto _ : state) {
        // With these arguments a malformed or empty text throws instead of returning a discarded
        // value.
        auto doc = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ConfigRawParse)->Unit(benchmark::kMicrosecond);

}  // namespace
