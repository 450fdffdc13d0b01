// The damage model among a battle's worth of entities: one explosion (query, per-shape
// filtering, damage, the queued push), and a frame that also runs the pushes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Common.h"
#include "core/DamageCalculator.h"
#include "core/Entity.h"
#include "core/Health.h"
#include "core/IDamager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using game::Vec3;

class BenchUnit : public game::Entity {
public:
    void Die() override {}
};

class BenchRocket : public game::IDamager {
public:
    game::WeaponType DamagerWeaponType() const override { return game::WeaponType::Hydra; }
};

constexpr float kExtent = 100.f;

// 1,000 enemies over a 200 x 200 field, every tenth with a turret collider on a child and every
// fifth with a physics body; none of them can die, so every run sees the same scene.
void Scatter() {
    for (int i = 0; i < 1000; ++i) {
        game::GameObject* go = game::GameObject::Create("unit");
        go->SetActive(false);
        go->SetLayer(engine::Layers::GroundUnits);
        go->transform().SetPosition(
            Vec3(engine::Random::Range(-kExtent, kExtent), 0.f, engine::Random::Range(-kExtent, kExtent)));
        go->AddComponent<engine::SphereCollider>()->SetRadius(1.f);
        go->AddComponent<game::Health>()->health = 1e30f;
        auto* unit = go->AddComponent<BenchUnit>();
        unit->Type = game::EntityType::Enemy;
        unit->TechnicalType = game::EntityTechnicalType(1 + i % 5);
        if (i % 10 == 0) {
            game::GameObject* turret = game::GameObject::Create("turret", &go->transform());
            turret->SetLayer(engine::Layers::GroundUnits);
            turret->transform().SetLocalPosition(Vec3(0.f, 1.5f, 0.f));
            turret->AddComponent<engine::SphereCollider>()->SetRadius(0.6f);
        }
        if (i % 5 == 0) {
            auto* body = go->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetDrag(20.f);  // pushed bodies settle again: the scene stays the same
        }
        go->SetActive(true);
    }
}

Vec3 Centre(int i) {
    return Vec3(float(i % 21) * 9.5f - kExtent, 0.f, float((i / 21) % 21) * 9.5f - kExtent);
}

void BM_PerformExplosionAmong1000Entities(benchmark::State& state) {
    engine::Engine::Reset(21);
    Scatter();
    const game::WeaponExtraCondition bonus = game::NewWeaponExtraCondition();
    BenchRocket rocket;
    const float radius = float(state.range(0));
    int i = 0;
    size_t damaged = 0;
    for (auto _ : state) {
        const game::ExplosionDTO dto(Centre(i), 1 << engine::Layers::GroundUnits, radius, radius * 0.3f, 100.f, 2.f,
                                     50.f, &bonus);
        const game::DamageInfo info = game::DamageCalculator::PerformExplosion(&rocket, dto, nullptr, nullptr);
        damaged += info.DamagedEnemies.size();
        benchmark::DoNotOptimize(info.Resault);
        // The queued pushes run at the end of a frame; keep the queue short, off the clock.
        if (++i % 64 == 0) {
            state.PauseTiming();
            engine::Engine::Step(1.f / 60.f);
            state.ResumeTiming();
        }
    }
    state.counters["damaged/explosion"] = benchmark::Counter(double(damaged) / double(std::max(i, 1)));
    engine::Engine::Reset(0);
}
BENCHMARK(BM_PerformExplosionAmong1000Entities)->Arg(4)->Arg(10)->Arg(30);

// Three explosions and the frame that pushes their bodies, against the same frame without them.
void BM_FrameWithThreeExplosions(benchmark::State& state) {
    engine::Engine::Reset(22);
    Scatter();
    BenchRocket rocket;
    const bool explode = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        if (explode)
            for (int k = 0; k < 3; ++k, ++i) {
                const game::ExplosionDTO dto(Centre(i), 1 << engine::Layers::GroundUnits, 10.f, 3.f, 100.f, 2.f, 50.f,
                                             nullptr);
                benchmark::DoNotOptimize(game::DamageCalculator::PerformExplosion(&rocket, dto, nullptr, nullptr));
            }
        engine::Engine::Step(1.f / 60.f);
    }
    engine::Engine::Reset(0);
}
BENCHMARK(BM_FrameWithThreeExplosions)->Arg(0)->Arg(1);

}  // namespace
