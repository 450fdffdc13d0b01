// Every level's whole battle as the command line plays it headless with the pilot (seed 1):
// how many times faster than real time it runs, and the cost of its frames of game logic, the
// worst ones included (p99.9 and the maximum). One iteration is one battle.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"

namespace {

// The game's content; OVERHAWK_BENCH_DATA points a run at another copy.
std::string DataDir() {
    const char* other = std::getenv("OVERHAWK_BENCH_DATA");
    return other && *other ? other : std::string(OVERHAWK_SOURCE_DIR) + "/data";
}

void BM_LevelBattleWithPilot(benchmark::State& state) {
    app::Options o;
    o.level = int(state.range(0));
    o.autoplay = true;
    o.seed = 1;
    o.quiet = true;
    std::vector<double> frameUs;
    frameUs.reserve(200000);
    double simSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        app::BattleSession session;
        if (!session.Begin(o, DataDir())) {
            state.SkipWithError("the level did not load");
            return;
        }
        engine::EventSystem::layoutEveryFrame = false;  // as the command line plays headless
        engine::Screen::watched = false;
        frameUs.clear();
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        while (!session.Decided() && engine::Time::time < 1800.0) {
            const auto before = Clock::now();
            engine::Engine::Step(1.f / 60.f);
            frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
            if (!session.AfterFrame()) break;
        }
        wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        simSeconds = engine::Time::time;
        state.SetIterationTime(wallSeconds);
    }
    std::sort(frameUs.begin(), frameUs.end());
    const auto at = [&](double q) { return frameUs[std::min(frameUs.size() - 1, size_t(q * double(frameUs.size())))]; };
    state.counters["x_real_time"] = simSeconds / wallSeconds;
    state.counters["frames"] = double(frameUs.size());
    state.counters["median_frame_us"] = at(0.5);
    state.counters["p999_frame_us"] = at(0.999);
    state.counters["max_frame_us"] = frameUs.back();
    engine::Engine::Reset(0);
    engine::Screen::watched = true;
}
BENCHMARK(BM_LevelBattleWithPilot)->DenseRange(1, 10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
