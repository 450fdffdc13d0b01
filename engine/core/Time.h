#pragma once
// Frame clocks, in the names game code expects. The engine's frame loop writes them;
// everything else only reads (timeScale is the one knob game code turns: 0 pauses).

namespace engine {

struct Time {
    static inline float deltaTime = 0.f;          // scaled frame time (fixed step inside FixedUpdate)
    static inline float unscaledDeltaTime = 0.f;  // frame time ignoring timeScale
    static inline float time = 0.f;               // scaled seconds since the game started
    static inline float unscaledTime = 0.f;       // unscaled seconds since the game started
    static inline float realtimeSinceStartup = 0.f;
    // The same clocks at full precision: timers and waits compare against these, so long runs
    // do not lose milliseconds to float rounding.
    static inline double timeAsDouble = 0.0;
    static inline double realtimeSinceStartupAsDouble = 0.0;
    static inline float fixedDeltaTime = 0.02f;  // physics step (50 Hz)
    static inline float fixedTime = 0.f;         // scaled time of the last fixed step
    static inline float maximumDeltaTime = 1.f / 3.f;
    static inline float timeScale = 1.f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
    // Frame rate the window loop aims for; -1 leaves it to the platform. Headless runs ignore it.
    static inline int targetFrameRate = -1;

    static void Reset();
};

}  // namespace engine
