/*
 * Puts the clocks and step settings back to their initial values, but leaves targetFrameRate as it
 * was set.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = fixedTime = 0.f;
    timeAsDouble = realtimeSinceStartupAsDouble = 0.0;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.f / 3.f;
    timeScale = 1.f;
    frameCount = 0;
    inFixedTimeStep = false;
}

}  // namespace engine
