// The tween facility's per-frame cost with the load the game asks room for:
// 500 running tweens (moves, scales, rotations and float values, as the UI and
// the level pieces make them), advanced by one 1/60 s frame. Budget: 50 us.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

struct TweenLoad {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<float> values = std::vector<float>(500);

    TweenLoad() {
        DOTween::SetTweensCapacity(500, 50);
        GameObject* root = GameObject::Create("root");
        for (int i = 0; i < 500; ++i) {
            Transform* t = GameObject::Create("n", root->transform())->transform();
            float f = static_cast<float>(i);
            switch (i % 4) {
                case 0:
                    DOMove(t, {f, 2, 0}, 1.5f)->SetLoops(-1, LoopType::Yoyo);
                    break;
                case 1:
                    DOScale(t, 1.1f, 1.0f)->SetEase(Ease::OutElastic)->SetLoops(-1, LoopType::Yoyo);
                    break;
                case 2:
                    DOLocalRotate(t, {0, 360, 0}, 3, RotateMode::FastBeyond360)
                        ->SetEase(Ease::Linear)
                        ->SetLoops(-1);
                    break;
                default: {
                    float* v = &values[static_cast<size_t>(i)];
                    DOTween::To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 2.0f)
                        ->SetLoops(-1, LoopType::Restart);
                    break;
                }
            }
        }
        engine->Tick(1 / 60.0f);  // the tweens start counting from the next frame
    }
};

void BM_Tweens500_ManagerStep(benchmark::State& state) {
    TweenLoad load;
    TweenManager& m = TweenManager::Get();
    for (auto _ : state) m.Update(1 / 60.0f, 1 / 60.0f);
    state.counters["tweens"] = static_cast<double>(m.TotalPlayingTweens());
}
BENCHMARK(BM_Tweens500_ManagerStep)->Unit(benchmark::kMicrosecond);

void BM_Tweens500_EngineFrame(benchmark::State& state) {
    TweenLoad load;
    for (auto _ : state) load.engine->Tick(1 / 60.0f);
    state.counters["tweens"] = static_cast<double>(DOTween::TotalPlayingTweens());
}
BENCHMARK(BM_Tweens500_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
