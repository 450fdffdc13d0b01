// Physics costs the battle pays every frame: blast queries among many colliders, and fixed
// steps with many transform-driven (kinematic) units.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Times two physics costs on scattered box props: sphere overlap queries at two radii, and whole
// engine steps with 200 kinematic bodies moved through their transforms. Both benchmarks reset the
// engine, build their scene outside the timed loop with this helper, and reset again at the end.
// Props lie within extent on x and z, up to 5 high.
void Scatter(int count, float extent) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("prop");
        go->transform().SetPosition(Vec3(engine::Random::Range(-extent, extent), engine::Random::Range(0.f, 5.f),
                                         engine::Random::Range(-extent, extent)));
        go->SetLayer(engine::Layers::Props);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(1.f, 2.f, 1.f));
    }
}

void BM_OverlapSphereAmong1000Colliders(benchmark::State& state) {
    engine::Engine::Reset(11);
    Scatter(1000, 100.f);
    std::vector<engine::Collider*> hits;
    hits.reserve(256);
    const float radius = float(state.range(0));
    int i = 0;
    size_t found = 0;
    for (auto _ : state) {
        // Walks a 21 by 21 grid of centres 10 apart, from -100 to 100 on both axes, then starts
        // over after 441 queries. For i = 22 the centre is (-90, 1, -90).
        const Vec3 centre(float(i % 21) * 10.f - 100.f, 1.f, float((i / 21) % 21) * 10.f - 100.f);
        ++i;
        found += size_t(engine::Physics::OverlapSphere(centre, radius, engine::Physics::AllLayers, hits));
        benchmark::DoNotOptimize(hits.data());
    }
    // The max keeps the divisor above zero if the loop never ran.
    state.counters["hits/query"] = benchmark::Counter(double(found) / double(std::max(i, 1)));
    engine::Engine::Reset(0);
}
BENCHMARK(BM_OverlapSphereAmong1000Colliders)->Arg(3)->Arg(18);

void BM_FixedStepWith200KinematicBodies(benchmark::State& state) {
    engine::Engine::Reset(12);
    Scatter(300, 100.f);  // scenery they pass through
    GameObject* ground = GameObject::Create("ground");
    // Half the box's height of 1 below zero, so the top face lies at y = 0 and the spheres of
    // radius 1, centred at y = 1, just touch it.
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vec3(300, 1, 300));
    std::vector<GameObject*> units;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("unit");
        go->transform().SetPosition(Vec3(float(i % 20) * 8.f - 80.f, 1.f, float(i / 20) * 8.f - 40.f));
        auto* trigger = go->AddComponent<engine::SphereCollider>();
        trigger->SetRadius(1.f);
        trigger->SetIsTrigger(i % 4 == 0);  // missiles' fuses among the units
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        units.push_back(go);
    }
    float t = 0.f;
    for (auto _ : state) {
        // Steps of 0.2 whose heading turns 0.02 radians a frame trace a circle of radius about 10,
        // closed after some 314 frames, so units stay near their starting grid. The 0.37 offset
        // gives neighbours different headings.
        t += 0.02f;
        for (size_t i = 0; i < units.size(); ++i) {
            const float phase = float(i) * 0.37f + t;
            Vec3 p = units[i]->transform().LocalPosition();
            p.x += std::cos(phase) * 0.2f;
            p.z += std::sin(phase) * 0.2f;
            units[i]->transform().SetLocalPosition(p);
        }
        engine::Engine::Step(0.02f);  // one frame, exactly one fixed step
    }
    engine::Engine::Reset(0);
}
BENCHMARK(BM_FixedStepWith200KinematicBodies);

}  // namespace
