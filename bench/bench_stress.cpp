// A battle grown to N units, for benchmarks only: the first level's scene (its camera, HUD,
// health bars and indicator arrows, its protected friend) with N extra enemies from the game's
// own templates, ground vehicles and attack helicopters mixed, all released in one wave and all
// firing at the friend. Nobody can die, so every steady frame sees the same battle.
//
//   BM_StressSpawnFrame/N   the worst frame of the wave's release (N units) and the frames after it
//   BM_StressSteadyFrame/N  a frame once all N drive and fire
// The unit count is the argument; compare /100, /300, /1000 and /3000.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "Common.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"
#include "forces/MovableForce.h"
#include "forces/PathPointMarker.h"
#include "forces/ShooterForce.h"
#include "forces/ShooterForceTurret.h"

namespace {

// The game's content; OVERHAWK_BENCH_DATA points a run at another copy.
std::string DataDir() {
    const char* other = std::getenv("OVERHAWK_BENCH_DATA");
    return other && *other ? other : std::string(OVERHAWK_SOURCE_DIR) + "/data";
}

using game::GameObject;
using game::Vec3;

constexpr float kFrame = 1.f / 60.f;
constexpr float kHitPoints = 1000000.f;
constexpr int kSpawnFrames = 30;
// Seven ground kinds and two helicopters: about one unit in five flies.
constexpr const char* kKinds[] = {"Unit_Humvee",     "Unit_ArmoredJeep",  "Unit_Apache",
                                  "Unit_APC",        "Unit_StrykerAfv",   "Unit_c90Tank",
                                  "Unit_LittleBird", "Unit_ScorpionTank", "Unit_AbramsTank"};
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

bool Flies(int kind) {
    return kind == 2 || kind == 6;
}

struct Stress {
    app::BattleSession session;
    std::vector<GameObject*> units;
    std::vector<game::Ref<game::Health>> healths;
};

// Ground units drive a lap around the friend (longer than any timed run) and fire from their
// first point, where they stand; the helicopters fly two points 40 m up and fire from the last.
void GivePath(game::MovableForce& unit, Vec3 centre, float radius, float phase, bool flies) {
    const int points = flies ? 2 : 12;
    const float height = flies ? 40.f : 0.f;
    for (int i = flies ? 1 : 0; i < points + (flies ? 1 : 0); ++i) {
        const float a = phase + float(i) * 2.f * game::math::kPi / 12.f;
        GameObject* point = GameObject::Create("point");
        point->transform().SetPosition(centre + Vec3(radius * std::sin(a), height, radius * std::cos(a)));
        unit.PathPoints.emplace_back(point->AddComponent<game::PathPointMarker>());
    }
    if (auto* turret = dynamic_cast<game::ShooterForceTurret*>(&unit)) turret->StartShootingPointIndex = 0;
}

// The first level up and started, then N units placed inactive, as a wave waits in a scene.
bool Prepare(Stress& s, int count) {
    app::Options o;
    o.level = 1;
    o.seed = 1;
    o.quiet = true;
    if (!s.session.Begin(o, DataDir())) return false;
    engine::EventSystem::layoutEveryFrame = false;  // headless, as the command line plays it
    for (int i = 0; i < 600 && !s.session.Started(); ++i) {
        engine::Engine::Step(kFrame);
        if (!s.session.AfterFrame()) return false;
    }
    game::EntityManager* registry = game::EntityManager::Instance.Get();
    game::Entity* guarded = registry ? registry->MainObjectiveFriend() : nullptr;
    if (!guarded || !guarded->health) return false;
    guarded->health->SetHealth(int32_t(kHitPoints));
    const Vec3 centre = guarded->transform().Position();
    for (int i = 0; i < count; ++i) {
        const int kind = i % kKindCount;
        // Spread over rings 80 to 470 m out, so that units stand apart as a real wave's do.
        const float radius = 80.f + float(i % 50) * 8.f;
        const float phase = float(i) * 0.0137f;
        GameObject* go = engine::Instantiate(game::TemplateRef{kKinds[kind]},
                                             centre + Vec3(radius * std::sin(phase), 0.f, radius * std::cos(phase)),
                                             game::math::Identity());
        go->SetActive(false);
        auto* unit = go->GetComponent<game::MovableForce>();
        if (!unit) return false;
        unit->Type = game::EntityType::Enemy;
        GivePath(*unit, centre, radius, phase, Flies(kind));
        s.units.push_back(go);
    }
    engine::Engine::Step(kFrame);
    return true;
}

// The wave's release: what the force factory does for each unit of a wave, then the frame.
void Release(Stress& s) {
    for (GameObject* go : s.units) go->SetActive(true);
    engine::Engine::Step(kFrame);
}

void Harden(Stress& s) {
    for (GameObject* go : s.units)
        if (auto* h = go->GetComponent<game::Health>()) {
            h->SetHealth(int32_t(kHitPoints));
            s.healths.emplace_back(h);
        }
}

void BM_StressSpawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        Stress s;
        if (!Prepare(s, int(state.range(0)))) {
            state.SkipWithError("the stress battle could not be set up");
            return;
        }
        // The units' health bars and arrows come a frame or two after their release: the
        // spawn frame is the worst of the frames that follow it.
        double worst = 0, total = 0;
        for (int f = 0; f < kSpawnFrames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            if (f == 0)
                Release(s);
            else
                engine::Engine::Step(kFrame);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, seconds);
            total += seconds;
        }
        state.SetIterationTime(worst);
        state.counters["first frames total ms"] = total * 1000.0;
        engine::Engine::Reset(0);
    }
    state.counters["units"] = double(state.range(0));
}
BENCHMARK(BM_StressSpawnFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_StressSteadyFrame(benchmark::State& state) {
    Stress s;
    if (!Prepare(s, int(state.range(0)))) {
        state.SkipWithError("the stress battle could not be set up");
        return;
    }
    Release(s);
    Harden(s);
    engine::Engine::RunFor(20.f, kFrame);  // every unit at its firing point and past its first rest

    int firing = 0;
    for (const game::ShooterForce* u : game::FindObjectsOfType<game::ShooterForce>())
        firing += u->hasStartedFiring ? 1 : 0;
    double lostBefore = 0;
    for (const auto& h : s.healths)
        if (h) lostBefore += kHitPoints - h->health;
    if (const game::Entity* guarded = game::EntityManager::Instance->MainObjectiveFriend())
        lostBefore += kHitPoints - guarded->health->health;

    for (auto _ : state) engine::Engine::Step(kFrame);

    double lostAfter = 0;
    for (const auto& h : s.healths)
        if (h) lostAfter += kHitPoints - h->health;
    if (const game::Entity* guarded = game::EntityManager::Instance->MainObjectiveFriend())
        lostAfter += kHitPoints - guarded->health->health;
    state.counters["units"] = double(state.range(0));
    state.counters["units firing"] = firing;
    state.counters["hit points lost per frame"] = (lostAfter - lostBefore) / double(state.iterations());
    engine::Engine::Reset(0);
}
BENCHMARK(BM_StressSteadyFrame)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
