// A battle frame in steady state: 200 turret vehicles from the game's own templates (100 enemies
// aiming at the protected friend, 100 friends aiming at the enemy nearest to it) drive long
// paths and fire bursts with tracers from the pool. No unit can die, so every frame of the run
// sees the same battle.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Boot.h"
#include "Common.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "core/Ticker.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "forces/PathPointMarker.h"
#include "forces/ShooterForceTurret.h"
#include "profile/Player.h"
#include "services/ObjectPoolingManager.h"

namespace {

using game::GameObject;
using game::Vec3;

class BenchFriend : public game::Entity {
public:
    void Die() override {}
};

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kKinds[] = {"Unit_Humvee",  "Unit_ArmoredJeep",  "Unit_APC",       "Unit_StrykerAfv",
                                  "Unit_c90Tank", "Unit_ScorpionTank", "Unit_AbramsTank"};

void AddPool(game::ObjectPoolingManager& m, const char* name, int amount) {
    game::ObjectPool p;
    p.Name = name;
    p.ObjectPrefab = game::TemplateRef{name};
    p.amountToPool = amount;
    m.Pools.push_back(std::move(p));
}

// Two laps around the friend, `radius` away: longer than the timed run.
void GivePath(game::ShooterForceTurret& unit, float radius, float phase, bool clockwise) {
    constexpr int kPoints = 24;
    for (int i = 1; i <= 2 * kPoints; ++i) {
        const float a = phase + (clockwise ? -1.f : 1.f) * float(i) * 2.f * game::math::kPi / float(kPoints);
        GameObject* point = GameObject::Create("point");
        point->transform().SetPosition(Vec3(radius * std::sin(a), 0.f, radius * std::cos(a)));
        unit.PathPoints.emplace_back(point->AddComponent<game::PathPointMarker>());
    }
    unit.StartShootingPointIndex = 0;
}

std::vector<game::Ref<game::Health>> Battle() {
    game::RegisterGameClasses();
    engine::Engine::Reset(11);
    engine::Tweens::Install();
    engine::AssetDatabase::Load(std::string(OVERHAWK_SOURCE_DIR) + "/data");
    game::Player::CreateNew();
    engine::Log::SetQuiet(true);

    GameObject::Create("EntityManager")->AddComponent<game::EntityManager>();
    GameObject::Create("Ticker")->AddComponent<game::Ticker>();
    GameObject* pools = GameObject::Create("ObjectPoolingManager");
    pools->SetActive(false);
    auto* manager = pools->AddComponent<game::ObjectPoolingManager>();
    AddPool(*manager, "BulletRay", 400);
    AddPool(*manager, "LandExplosion1", 10);
    AddPool(*manager, "impact_2", 10);
    pools->SetActive(true);

    GameObject* f = GameObject::Create("Protected");
    f->SetActive(false);
    f->AddComponent<game::Health>();
    f->AddComponent<BenchFriend>()->isMainObjective = true;
    f->SetActive(true);

    std::vector<game::Ref<game::Health>> healths{f->GetComponent<game::Health>()};
    for (int i = 0; i < 200; ++i) {
        const bool enemy = i % 2 == 0;
        const float radius = enemy ? 60.f + float(i % 7) * 3.f : 25.f + float(i % 5) * 2.f;
        const float phase = float(i) * 0.0314f;
        GameObject* go =
            engine::Instantiate(game::TemplateRef{kKinds[i % 7]},
                                Vec3(radius * std::sin(phase), 0.f, radius * std::cos(phase)), game::math::Identity());
        auto* unit = go->GetComponent<game::ShooterForceTurret>();
        unit->Type = enemy ? game::EntityType::Enemy : game::EntityType::Freind;
        GivePath(*unit, radius, phase, enemy);
        healths.emplace_back(unit->health.Get());
    }
    return healths;
}

void BM_BattleFrame200UnitsDrivingAndFiring(benchmark::State& state) {
    const std::vector<game::Ref<game::Health>> healths = Battle();
    engine::Engine::Step(kFrame);  // units start: their hit points come from their kinds
    // Within float precision, so that every 2-point shot still shows.
    constexpr float kHitPoints = 1000000.f;
    for (const auto& h : healths) h->SetHealth(int32_t(kHitPoints));
    engine::Engine::RunFor(10.f, kFrame);  // every unit past its firing point

    int firing = 0;
    for (const game::ShooterForceTurret* u : game::FindObjectsOfType<game::ShooterForceTurret>())
        firing += u->hasStartedFiring && u->isMoveing ? 1 : 0;
    double shotsBefore = 0;
    for (const auto& h : healths) shotsBefore += kHitPoints - h->health;

    for (auto _ : state) engine::Engine::Step(kFrame);

    double shotsAfter = 0;
    for (const auto& h : healths) shotsAfter += kHitPoints - h->health;
    state.counters["units driving and firing"] = firing;
    state.counters["hit points lost per frame"] =
        benchmark::Counter((shotsAfter - shotsBefore) / double(state.iterations()));
    engine::Engine::Reset(0);
}
BENCHMARK(BM_BattleFrame200UnitsDrivingAndFiring)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
