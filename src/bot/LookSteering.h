#pragma once
// Turning the drone's view the way a thumb on the look control would: the pilot works out the
// drone angles that put a point under the crosshair and feeds LookX/LookY in proportion to the
// remaining error, undoing the drone's own speed factors so the turn per frame is what it asked.

#include "Common.h"

namespace game {

// Yaw about the vertical axis from +Z toward +X; pitch positive looking down, as the drone's.
struct ViewAngles {
    float yaw = 0.f;
    float pitch = 0.f;
};

ViewAngles AnglesOf(Vec3 direction);

// The drone's yaw and pitch that would turn the view from `view` (now, at drone angles `drone`)
// to `wanted`. Yaw is taken on whichever turn of the circle lies inside the drone's range; false
// when no such angles lie inside both ranges (then `out` holds the nearest reachable ones).
bool DroneAnglesFor(ViewAngles view, ViewAngles drone, ViewAngles wanted, Vec2 yawRange, Vec2 pitchRange,
                    ViewAngles& out);

struct LookTuning {
    float gain = 0.5f;           // share of the remaining error turned per frame
    float maxStepDegrees = 6.f;  // the fastest a thumb swipes, per frame, per axis
};

struct LookInput {
    float lookX = 0.f;
    float lookY = 0.f;
};

// The axes for one frame that move the drone from `drone` toward `goal`. `speed` is the drone's
// look speed factor times its sensitivity; `invertX`/`invertY` its inversion (1 or -1).
LookInput Steer(ViewAngles drone, ViewAngles goal, float speed, int invertX, int invertY,
                const LookTuning& tuning = {});

}  // namespace game
