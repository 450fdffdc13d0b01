// One Tweens phase over 1,000 running tweens of the kinds battles use most.

#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_TweenFrame1000(benchmark::State& state) {
    using namespace engine;
    Engine::Reset(1);
    Tweens::Install();
    Tweens::KillAll();
    float sink = 0.f;
    for (int i = 0; i < 250; ++i) {
        Transform& t = GameObject::Create("Unit")->transform();
        t.SetPosition({float(i), 0.f, 0.f});
        // Endless loops keep every tween running however long the benchmark goes.
        Tween::Move(t, {float(i), 10.f, 50.f}, 3.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        Tween::LocalRotate(t, {0, 360, 0}, 90.f)
            .SetRelative()
            .SetSpeedBased()
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
        Tween::Scale(t, 1.5f, 0.7f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        Tween::Float(0.f, 1.f, 2.f, [&sink](float v) { sink += v; }).SetLoops(-1);
    }
    Engine::Step(1.f / 60.f);  // starts them all
    for (auto _ : state) {
        Tweens::Update();
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * Tweens::ActiveCount());
    Tweens::KillAll();
}
BENCHMARK(BM_TweenFrame1000);

}  // namespace
