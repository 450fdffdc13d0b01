// One frame of the object model in steady state: 1,000 active objects of four kinds (per-frame
// Update, routines waiting on scaled time, routines waiting a frame, repeated delayed calls),
// and the same with an endless tween on every object. Nothing is created or destroyed inside
// the timed loop.

#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float speed = 90.f;
    void Update() override { transform().Rotate(math::Up, speed * Time::deltaTime); }
};

class Patroller : public Component {
public:
    Vec3 target{0.f};
    void Start() override { StartRoutine(Patrol()); }
    Routine Patrol() {
        for (;;) {
            const float pause = Random::Range(0.1f, 0.5f);
            co_await Wait(pause);
            target = Random::insideUnitSphere() * 10.f;
            transform().SetPosition(target);
        }
    }
};

class Watcher : public Component {
public:
    int frames = 0;
    void Start() override { StartRoutine(Watch()); }
    Routine Watch() {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    }
};

class Shooter : public Component {
public:
    int shots = 0;
    void Start() override { InvokeRepeating(&Shooter::Fire, Random::Range(0.f, 0.2f), 0.2f); }
    void Fire() { ++shots; }
};

void BuildWorld(int objects, bool tweens = false) {
    Engine::Reset(7);
    Tweens::Install();
    Tweens::KillAll();
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("unit");
        switch (i % 4) {
            case 0:
                go->AddComponent<Spinner>();
                break;
            case 1:
                go->AddComponent<Patroller>();
                break;
            case 2:
                go->AddComponent<Watcher>();
                break;
            default:
                go->AddComponent<Shooter>();
                break;
        }
        // A bobbing scale that never ends, as idle props and markers have.
        if (tweens) Tween::Scale(go->transform(), Vec3(1.2f), 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    Engine::RunFor(2.f);  // settle: every Start done, every list at its working size
}

void BM_FrameStep(benchmark::State& state) {
    BuildWorld(int(state.range(0)));
    for (auto _ : state) Engine::Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["objects"] = double(state.range(0));
    Engine::Reset(0);
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameStepWithTweens(benchmark::State& state) {
    BuildWorld(int(state.range(0)), true);
    for (auto _ : state) Engine::Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["objects"] = double(state.range(0));
    Tweens::KillAll();
    Engine::Reset(0);
}
BENCHMARK(BM_FrameStepWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
