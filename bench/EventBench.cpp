// One emission of a bus event heard by ten listeners.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "events/EventMgr.h"

namespace {

struct Listener {
    int hits = 0;
    void OnEvent() { ++hits; }
};

void BM_EmitToTenListeners(benchmark::State& state) {
    engine::Engine e;
    EventMgr::ResetForTests();
    Listener listeners[10];
    // Each binding points into the array, so the array must outlive the registrations.
    for (auto& l : listeners)
        EventMgr::StartListening("LEVELTXT", engine::Action::Bind(&l, &Listener::OnEvent));
    for (auto _ : state) EventMgr::EmitEvent("LEVELTXT");
    // Keeps the hit counts from being optimised away.
    benchmark::DoNotOptimize(listeners[9].hits);
    // Clears the bus before the array goes out of scope.
    EventMgr::ResetForTests();
}

}  // namespace

BENCHMARK(BM_EmitToTenListeners);
