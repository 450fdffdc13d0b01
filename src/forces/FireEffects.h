#pragma once
// What a shot looks and sounds like, shared by the moving and the static shooters.

#include <vector>

#include "Common.h"
#include "services/AudioManager.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

namespace fire {

// The shot that reaches `shootCount` shots ends the burst (a fraction counts upwards).
inline bool EndsBurst(float shootCount, int32_t shotsFired) {
    return shootCount <= float(shotsFired);
}

void PlayShotSound(const std::vector<AudioClipRef>& clips, float volume);
// Puts a random clip of the list on the unit's source and starts it (looping shot sounds).
void StartLoopSound(engine::AudioSource* source, const std::vector<AudioClipRef>& clips);
void StopLoopSound(engine::AudioSource* source);
void ShowMuzzleFlash(engine::ParticleSystem* flash);
// The shooter's barrels take the heat of a shot (for the thermal view), if it has any to warm.
void WarmBarrels(const Component& shooter);
// A tracer from the pool "BulletRay" flying from `from` to `to`; none when the pool is dry.
void SpawnTracer(const Vec3& from, const Vec3& to);

}  // namespace fire
}  // namespace game
