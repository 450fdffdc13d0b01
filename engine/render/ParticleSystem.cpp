/*
 * Keeps only a start time, a playing flag and a play count; whether an effect still runs is worked
 * out from the clock when asked.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Play() {
    startedAt_ = Time::timeAsDouble;
    playing_ = true;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

// A play that does not loop ends once duration has passed, while playing_ stays true.
bool ParticleSystem::isPlaying() const {
    return playing_ && (loop || Time::timeAsDouble - startedAt_ < double(duration));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
}

void ParticleSystem::Reflect(Fields& f) {
    f("duration", duration);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    Renderer::Reflect(f);
}

}  // namespace engine
