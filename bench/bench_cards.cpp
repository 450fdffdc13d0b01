// The frame cost of a whole battle flown by the pilot, without cards and with full card
// loadouts (every slot filled, every support called in where it pays off). The level is the one
// with the dearest frames; each iteration is one battle, the figure is the time per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HeadlessRunner.h"
#include "bot/AutoPilot.h"
#include "engine/core/Core.h"
#include "profile/Player.h"

namespace {

constexpr int kLevel = 10;

const std::vector<std::string> kSupports = {"S_CruiseMissle:5", "S_HypersonicMissle:5", "S_Jagm:5",    "S_MOAB:5",
                                            "S_ThunderBolt:5",  "S_SpecialForces:5",    "S_Mechanic:5"};

std::vector<std::string> Loadout(int which) {
    std::vector<std::string> cards;
    if (which == 1)
        cards = {"Buff_Drone_BiggerBoom:5",      "Buff_Drone_FriendlyMaxHP:5",     "Buff_Drone_Kevlar:5",
                 "Buff_Drone_LargeHardPoint:5",  "Buff_Drone_LargeHydraPod:5",     "Buff_Gun_AirBonus:5",
                 "Buff_Gun_TrackBonus:5",        "Buff_Gun_WheelBonus:5",          "Buff_Gun_SharpnelRounds:5",
                 "Buff_Hydra_TrackBuster:5",     "Buff_Hydra_WheelBuster:5",       "Buff_Hydra_FalloffZone:5",
                 "Buff_Hydra_SplashDamage:5",    "Buff_Hellfire_AirBreaker:5",     "Buff_Hellfire_TrackBreaker:5",
                 "Buff_Hellfire_WheelBreaker:5", "Buff_Hellfire_EnhancedFallOff:5"};
    if (which == 2)  // the buffs that act on every shot and impact
        cards = {"Buff_Drone_LargeLinkLessMag:5",
                 "Buff_Drone_MakeASplash:5",
                 "Buff_Drone_MKIIGun:5",
                 "Buff_Drone_MKIIHardPoint:5",
                 "Buff_Drone_MKIIHellfire:5",
                 "Buff_Gun_DepletedUraniumv:5",
                 "Buff_Gun_Tracer:5",
                 "Buff_Gun_NeverMiss:5",
                 "Buff_Gun_MercyMission:5",
                 "Buff_Hydra_LaserOn:5",
                 "Buff_Hydra_StrikeOut:5",
                 "Buff_Hydra_FinalResort:5",
                 "Buff_Hydra_ThirdTimeLucky:5",
                 "Buff_Hellfire_EnhancedPayload:5",
                 "Buff_Hellfire_LaserOff:5",
                 "Buff_Hellfire_NukeIrFromOrbit:5"};
    if (which == 3) return kSupports;
    if (which == 1 || which == 2) cards.insert(cards.end(), kSupports.begin(), kSupports.end());
    return cards;
}

// range(0): the loadout; range(1): 1 when the pilot calls the supports in, 0 when it leaves them
// (the cost of carrying the cards, the battle itself unchanged by strikes and squads).
void BM_HeaviestLevelFrameWithCards(benchmark::State& state) {
    app::Options o;
    o.level = kLevel;
    o.autoplay = true;
    o.quiet = true;
    o.equip = Loadout(int(state.range(0)));
    const bool callSupports = state.range(1) != 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::Player::CreateNew();
        app::BattleSession session;
        if (!session.Begin(o, std::string(OVERHAWK_SOURCE_DIR) + "/data")) {
            state.SkipWithError("the battle did not begin");
            return;
        }
        const int start = engine::Time::frameCount;
        state.ResumeTiming();
        bool tuned = false;
        while (!session.Decided() && engine::Time::time < 600.f) {
            engine::Engine::Step(1.f / 60.f);
            session.AfterFrame();
            if (!tuned && !callSupports)
                if (auto* pilot = engine::FindObjectOfType<game::AutoPilot>()) {
                    pilot->Supports.Interval = 1e9f;
                    pilot->Supports.Find();
                    tuned = true;
                }
        }
        frames += engine::Time::frameCount - start;
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["us_per_frame"] =
        benchmark::Counter(double(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Loadout 0: no cards; 1: the load-time buffs and every support; 2: the per-shot buffs and every
// support; 3: every support alone (left uncalled, the battle is the one without cards).
BENCHMARK(BM_HeaviestLevelFrameWithCards)
    ->Args({0, 0})
    ->Args({3, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
