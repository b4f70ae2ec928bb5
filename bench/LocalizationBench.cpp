// Arabic fixing runs for every Arabic label refresh, and a language switch
// refreshes every live label at once.

#include <benchmark/benchmark.h>

#include "economy/MyUIJson.h"
#include "engine/resources/StreamingAssets.h"
#include "localization/ArabicLineFixer.h"
#include "localization/Localization.h"

namespace {

void BM_ArabicFixShortLabel(benchmark::State& state) {
    const std::string text = "ترتيبك الحالي في قائمة الانتظار:  <color=#00AB02>9980</color>";
    for (auto _ : state) benchmark::DoNotOptimize(ArabicLineFixer::ChangeALBText2(text));
}
BENCHMARK(BM_ArabicFixShortLabel);

// The whole table in Arabic: what relabelling every text of the game costs.
void BM_GetValueEveryKeyArabic(benchmark::State& state) {
    MyUIJson::LoadFromText(engine::StreamingAssets::ReadText(MyUIJson::kFileName));
    Localization::curLanguage = "ar";
    for (auto _ : state)
        for (const auto& [key, record] : MyUIJson::config.language)
            benchmark::DoNotOptimize(Localization::GetValue(key));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(MyUIJson::config.language.size()));
}
BENCHMARK(BM_GetValueEveryKeyArabic)->Unit(benchmark::kMicrosecond);

}  // namespace
