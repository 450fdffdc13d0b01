/*
 * Converts between directions, view angles and look input, without keeping any state. A direction
 * goes through AnglesOf, DroneAnglesFor turns the wanted view into drone angles within range, and
 * Steer makes one frame's input toward them, so it has to be called again each frame as the error
 * shrinks.
 */
#include "bot/LookSteering.h"

#include <cmath>

namespace game {

ViewAngles AnglesOf(Vec3 direction) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return {};
    const Vec3 d = direction / len;
    return {std::atan2(d.x, d.z) * math::Rad2Deg, -std::asin(math::Clamp(d.y, -1.f, 1.f)) * math::Rad2Deg};
}

bool DroneAnglesFor(ViewAngles view, ViewAngles drone, ViewAngles wanted, Vec2 yawRange, Vec2 pitchRange,
                    ViewAngles& out) {
    const float yaw = drone.yaw + math::DeltaAngle(view.yaw, wanted.yaw);
    const float pitch = drone.pitch + (wanted.pitch - view.pitch);
    bool yawOk = false;
    float bestYaw = math::Clamp(yaw, yawRange.x, yawRange.y);
    // The unturned yaw is tried first. With a range of -180 to 180, a yaw of 190 fails as it is
    // and fits as -170.
    for (const float turn : {0.f, -360.f, 360.f}) {
        const float y = yaw + turn;
        if (y >= yawRange.x && y <= yawRange.y) {
            bestYaw = y;
            yawOk = true;
            break;
        }
    }
    const bool pitchOk = pitch >= pitchRange.x && pitch <= pitchRange.y;
    out = {bestYaw, math::Clamp(pitch, pitchRange.x, pitchRange.y)};
    return yawOk && pitchOk;
}

LookInput Steer(ViewAngles drone, ViewAngles goal, float speed, int invertX, int invertY, const LookTuning& tuning) {
    if (std::abs(speed) < 1e-6f) return {};
    const float limit = tuning.maxStepDegrees;
    // With the default tuning an error of 20 degrees asks for 10 and is cut to 6, while an error
    // of 4 turns 2.
    const float dYaw = math::Clamp((goal.yaw - drone.yaw) * tuning.gain, -limit, limit);
    const float dPitch = math::Clamp((goal.pitch - drone.pitch) * tuning.gain, -limit, limit);
    // The drone adds LookX and subtracts LookY, each times speed and its inversion.
    return {dYaw / (speed * float(invertX ? invertX : 1)), -dPitch / (speed * float(invertY ? invertY : 1))};
}

}  // namespace game
