#pragma once
// The frame loop. One call to Step is one frame, in this order:
//
//   1. main-thread queue (completions posted by platform threads)
//   2. clocks advance (deltaTime = unscaled * timeScale, capped by maximumDeltaTime)
//   3. fixed steps while the fixed clock lags the scaled clock, each:
//        Start of new components, FixedUpdate, FixedStep hooks (physics), NextFixedStep routines
//   4. Input hooks
//   5. Start of new components, then Update
//   6. routines (time, frame and condition waits), then delayed calls (Invoke)
//   7. Tween hooks
//   8. LateUpdate
//   9. Render hooks
//  10. EndOfFrame routines
//  11. deferred destroys
//  12. scene loads requested this frame
//
// At timeScale 0 the scaled clock stands still: no fixed steps, scaled waits and tweens freeze.

#include <cstdint>
#include <functional>

namespace engine {

enum class FrameHook { FrameStart, FixedStep, Input, Tweens, Render, EndOfFrame };

class Engine {
public:
    // Fresh world, clocks and random seed. Hooks stay installed.
    static void Reset(uint64_t seed = 0);
    static void Step(float unscaledDeltaTime);
    // Steps frames of `dt` until `seconds` of unscaled time have passed.
    static void RunFor(float seconds, float dt = 1.f / 60.f);

    static int AddHook(FrameHook phase, std::function<void()> fn);
    static void RemoveHook(int id);
    // False once the hook was removed (also by ClearHooks): systems use it to re-install theirs.
    static bool HasHook(int id);
    static void ClearHooks();

    // When set, realtimeSinceStartup follows this clock (seconds); otherwise it advances by
    // the unscaled frame time, which keeps headless runs deterministic.
    static void SetRealtimeClock(std::function<double()> clock);

    static void RequestQuit();
    static bool QuitRequested();
};

}  // namespace engine
