/*
 * Runs a frame by advancing a set of private clocks, publishing them through Time, and then
 * calling hooks, the world and the routines in a fixed order. The clocks, hooks and quit flag live
 * in one function-local Loop that the static methods share. Reset zeroes the clocks and quit flag
 * but leaves the hooks and the realtime clock function in place.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Hook {
    int id;
    FrameHook phase;
    std::function<void()> fn;
    bool removed = false;
};

struct Loop {
    // Heap nodes, removed lazily: a hook may add or remove hooks (itself too) while it runs.
    std::vector<std::unique_ptr<Hook>> hooks;
    // Incremented before use, so the first id is 1 and 0 stays free to mean "all" in Remove.
    int nextHook = 0;
    // Depth of nested Run calls; removed hooks are erased only once it is back to 0.
    int running = 0;
    bool anyRemoved = false;
    // Summed as doubles so that small frame times are not lost in long runs; Time also gets float
    // copies.
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    std::function<double()> realtimeClock;
    double realtimeOrigin = 0;
    bool quit = false;

    void Run(FrameHook phase) {
        ++running;
        const size_t n = hooks.size();  // hooks added now run from the next pass on
        for (size_t i = 0; i < n; ++i) {
            Hook& h = *hooks[i];
            if (!h.removed && h.phase == phase) h.fn();
        }
        --running;
        Compact();
    }
    void Remove(int id) {  // 0: all
        for (auto& h : hooks)
            if (id == 0 || h->id == id) {
                h->removed = true;
                anyRemoved = true;
            }
        Compact();
    }
    void Compact() {
        // Erasing during a pass would shift the indexes Run is walking and could free the function
        // being executed.
        if (running > 0 || !anyRemoved) return;
        anyRemoved = false;
        std::erase_if(hooks, [](const std::unique_ptr<Hook>& h) { return h->removed; });
    }
};

Loop& L() {
    static Loop l;
    return l;
}

}  // namespace

void Engine::Reset(uint64_t seed) {
    World::Get().Reset();
    SceneManager::Reset();
    Time::Reset();
    Random::InitState(seed);
    Loop& l = L();
    l.time = l.unscaledTime = l.fixedTime = l.realtime = 0;
    l.realtimeOrigin = l.realtimeClock ? l.realtimeClock() : 0;
    l.quit = false;
    MainThread::Drain();
}

void Engine::Step(float unscaledDeltaTime) {
    Loop& l = L();
    World& w = World::Get();
    MainThread::Drain();
    l.Run(FrameHook::FrameStart);

    const float raw = std::max(0.f, unscaledDeltaTime);
    // The cap limits the unscaled clock too, but not realtime. With a cap of 0.1 and a timeScale
    // of 0.5, a 0.25 s frame adds 0.1 unscaled, 0.05 scaled and, without a realtime clock, 0.25
    // realtime.
    const float unscaled = std::min(raw, Time::maximumDeltaTime);
    const float scaled = unscaled * std::max(0.f, Time::timeScale);
    ++Time::frameCount;
    l.unscaledTime += unscaled;
    l.time += scaled;
    l.realtime = l.realtimeClock ? l.realtimeClock() - l.realtimeOrigin : l.realtime + raw;
    Time::unscaledDeltaTime = unscaled;
    Time::unscaledTime = float(l.unscaledTime);
    Time::realtimeSinceStartup = float(l.realtime);
    Time::realtimeSinceStartupAsDouble = l.realtime;

    // Fixed steps catch up with the scaled clock; a tiny tolerance keeps 50 Hz steps exact
    // against a 60 Hz frame clock built from float sums.
    const double step = Time::fixedDeltaTime;
    // Time short of a whole step carries over to later frames: with a 0.02 step and 1/60 s frames,
    // the first frame runs no step and the next five run one each. A step of zero or less must
    // skip the loop, as it would never catch up.
    while (step > 0 && l.fixedTime + step <= l.time + 1e-9) {
        l.fixedTime += step;
        Time::inFixedTimeStep = true;
        Time::time = float(l.fixedTime);
        Time::timeAsDouble = l.fixedTime;
        Time::fixedTime = float(l.fixedTime);
        Time::deltaTime = float(step);
        Routines::BeginFixedStep();
        w.RunStarts();
        w.RunFixedUpdate();
        l.Run(FrameHook::FixedStep);
        Routines::RunPhase(Routines::Phase::FixedStep);
        Time::inFixedTimeStep = false;
    }
    // Handlers in a fixed step saw the fixed clock and step as time and deltaTime; the frame's own
    // values return before Update.
    Time::time = float(l.time);
    Time::timeAsDouble = l.time;
    Time::deltaTime = scaled;

    l.Run(FrameHook::Input);
    w.RunStarts();
    w.RunUpdate();
    Routines::RunPhase(Routines::Phase::Update);
    w.RunInvokes();
    l.Run(FrameHook::Tweens);
    w.RunLateUpdate();
    l.Run(FrameHook::Render);
    Routines::RunPhase(Routines::Phase::EndOfFrame);
    l.Run(FrameHook::EndOfFrame);
    w.ProcessDestroys();
    SceneManager::ProcessPending();
}

void Engine::RunFor(float seconds, float dt) {
    // Written as a negation so that NaN is refused as well.
    if (!(dt > 0.f)) {
        Log::Error("Engine::RunFor needs a positive frame time, got {}", dt);
        return;
    }
    // The small allowance stops rounding in the summed clock from costing one extra frame.
    const double end = L().unscaledTime + seconds - 1e-6;
    while (L().unscaledTime < end && !L().quit) Step(dt);
}

int Engine::AddHook(FrameHook phase, std::function<void()> fn) {
    Loop& l = L();
    l.hooks.push_back(std::make_unique<Hook>(Hook{++l.nextHook, phase, std::move(fn)}));
    return l.nextHook;
}

void Engine::RemoveHook(int id) {
    if (id != 0) L().Remove(id);
}

bool Engine::HasHook(int id) {
    return std::any_of(L().hooks.begin(), L().hooks.end(),
                       [id](const std::unique_ptr<Hook>& h) { return h->id == id && !h->removed; });
}

void Engine::ClearHooks() {
    L().Remove(0);
}

void Engine::SetRealtimeClock(std::function<double()> clock) {
    L().realtimeClock = std::move(clock);
    L().realtimeOrigin = L().realtimeClock ? L().realtimeClock() : 0;
}

void Engine::RequestQuit() {
    // Only sets a flag: the current frame still finishes, and RunFor checks it before the next.
    L().quit = true;
}
bool Engine::QuitRequested() {
    return L().quit;
}

}  // namespace engine
