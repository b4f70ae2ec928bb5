// Templates: parsing a screen-sized file once, and building it again and again
// (what opening a screen or a level costs after the first time).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateContext.h"

namespace {

// The plain half of a row: a string and a colour read straight from the JSON, with no link to
// follow. A missing field falls back to the empty text or white.
struct BenchLabel : engine::Component {
    std::string text;
    engine::Color color;
    void Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) override {
        text = ctx.String(f, "text", "");
        color = ctx.ColorValue(f, "color", engine::Color::White());
    }
};

struct BenchLink : engine::Behaviour {
    engine::Ref<engine::GameObject> target;
    int value = 0;
    void Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) override {
        // Links name their target by path, as in "@P3/R5", so this field costs a lookup among the
        // built objects, where a label's fields only need reading.
        target = ctx.ResolveObject(f, "target");
        value = ctx.Int(f, "value", 0);
    }
};

// 10 panels of 20 rows, two components each: about the size of the biggest screens.
std::string ScreenText() {
    // The text describes 211 nodes: the root, 10 panels and 200 rows. With two components a row
    // and the root's own link, that makes 401 components.
    std::string s =
        R"({ "name": "Screen", "components": [ { "type": "BenchLink", "target": "@P0/R0" } ], "children": [)";
    for (int p = 0; p < 10; ++p) {
        s += (p ? "," : "") + std::string(R"({ "name": "P)") + std::to_string(p) + R"(", "children": [)";
        for (int r = 0; r < 20; ++r) {
            // Each row links to the next one in its panel, and the modulo closes the ring: R4
            // points at R5, which comes later in the text, while R19 points back at R0. A changed
            // row count must be changed in the modulo too, or the last link names a row that does
            // not exist.
            s += (r ? "," : "") + std::string(R"({ "name": "R)") + std::to_string(r) +
                 R"(", "transform": { "position": [0, )" + std::to_string(r * 40) +
                 R"(, 0] }, "components": [ { "type": "BenchLabel", "text": "row", "color": "#FFCC00FF" },
                   { "type": "BenchLink", "target": "@P)" +
                 std::to_string(p) + "/R" + std::to_string((r + 1) % 20) + R"(", "value": 3 } ] })";
        }
        s += "] }";
    }
    return s + "] }";
}

// Both benchmarks call this themselves, since a filter may run either one alone; it therefore runs
// more than once in a process.
void Register() {
    engine::ComponentRegistry::Register<BenchLabel>("BenchLabel");
    engine::ComponentRegistry::Register<BenchLink>("BenchLink");
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
}

void BM_TemplateParse(benchmark::State& state) {
    Register();
    const std::string text = ScreenText();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Template::FromText(text, "Screen.json"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TemplateParse)->Unit(benchmark::kMicrosecond);

void BM_TemplateInstantiate(benchmark::State& state) {
    Register();
    engine::Engine e;
    auto t = engine::Template::FromText(ScreenText(), "Screen.json");
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->Instantiate());
        state.PauseTiming();
        // Without this the scene would grow by a whole screen each pass. The clearing happens with
        // the clock stopped, so the figure covers building only.
        e.ClearScene();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(t->NodeCount());
}
BENCHMARK(BM_TemplateInstantiate)->Unit(benchmark::kMicrosecond);

}  // namespace
