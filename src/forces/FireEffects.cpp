/*
 * Small helpers that play the sounds and show the visuals of a shot, doing nothing when the unit
 * lacks the source, flash or Warmth they need.
 */
#include "forces/FireEffects.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "forces/BulletRay.h"
#include "forces/Warmth.h"
#include "services/ObjectPoolingManager.h"

namespace game::fire {

void PlayShotSound(const std::vector<AudioClipRef>& clips, float volume) {
    AudioManager::PlaySFX(clips, volume, 0.8f, 1.1f, false);
}

void StartLoopSound(engine::AudioSource* source, const std::vector<AudioClipRef>& clips) {
    // An empty list has to stop here, since the next line indexes into it.
    if (!source || clips.empty()) return;
    // The index must stay below the size, so this relies on the integer Range leaving out its
    // upper bound: three clips give 0 to 2.
    source->SetClip(clips[size_t(Random::Range(0, int(clips.size())))].Get());
    source->Play();
}

void StopLoopSound(engine::AudioSource* source) {
    if (source) source->Stop();
}

void ShowMuzzleFlash(engine::ParticleSystem* flash) {
    if (flash) flash->gameObject()->SetActive(true);
}

void WarmBarrels(const Component& shooter) {
    if (Warmth* warmth = shooter.GetComponent<Warmth>()) warmth->Fired();
}

void SpawnTracer(const Vec3& from, const Vec3& to) {
    // An exhausted pool hands out nothing: the shot has no tracer.
    if (BulletRay* ray = ObjectPoolingManager::Take<BulletRay>("BulletRay", from, math::Identity())) ray->Init(to);
}

}  // namespace game::fire
