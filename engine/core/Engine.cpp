#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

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
};

struct Loop {
    std::vector<Hook> hooks;
    int nextHook = 0;
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    std::function<double()> realtimeClock;
    double realtimeOrigin = 0;
    bool quit = false;

    void Run(FrameHook phase) {
        for (size_t i = 0; i < hooks.size(); ++i)
            if (hooks[i].phase == phase) hooks[i].fn();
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
    const float unscaled = std::min(raw, Time::maximumDeltaTime);
    const float scaled = unscaled * std::max(0.f, Time::timeScale);
    ++Time::frameCount;
    l.unscaledTime += unscaled;
    l.time += scaled;
    l.realtime = l.realtimeClock ? l.realtimeClock() - l.realtimeOrigin : l.realtime + raw;
    Time::unscaledDeltaTime = unscaled;
    Time::unscaledTime = float(l.unscaledTime);
    Time::realtimeSinceStartup = float(l.realtime);

    // Fixed steps catch up with the scaled clock; a tiny tolerance keeps 50 Hz steps exact
    // against a 60 Hz frame clock built from float sums.
    const double step = Time::fixedDeltaTime;
    while (step > 0 && l.fixedTime + step <= l.time + 1e-9) {
        l.fixedTime += step;
        Time::inFixedTimeStep = true;
        Time::time = float(l.fixedTime);
        Time::fixedTime = float(l.fixedTime);
        Time::deltaTime = float(step);
        Routines::BeginFixedStep();
        w.RunStarts();
        w.RunFixedUpdate();
        l.Run(FrameHook::FixedStep);
        Routines::RunPhase(Routines::Phase::FixedStep);
        Time::inFixedTimeStep = false;
    }
    Time::time = float(l.time);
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
    const double end = L().unscaledTime + seconds - 1e-6;
    while (L().unscaledTime < end && !L().quit) Step(dt);
}

int Engine::AddHook(FrameHook phase, std::function<void()> fn) {
    Loop& l = L();
    l.hooks.push_back({++l.nextHook, phase, std::move(fn)});
    return l.nextHook;
}

void Engine::RemoveHook(int id) {
    std::erase_if(L().hooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::ClearHooks() { L().hooks.clear(); }

void Engine::SetRealtimeClock(std::function<double()> clock) {
    L().realtimeClock = std::move(clock);
    L().realtimeOrigin = L().realtimeClock ? L().realtimeClock() : 0;
}

void Engine::RequestQuit() { L().quit = true; }
bool Engine::QuitRequested() { return L().quit; }

}  // namespace engine
