/*
 * Awake finds or adds an audio source on the object and routes it, then each OnEnable plays a
 * random clip through it. OnEnable depends on Awake having stored the source.
 */
#include "services/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace game {

void AudioPlayer::Awake() {
    engine::AudioSource* src = GetComponent<engine::AudioSource>();
    if (!src) {
        src = gameObject()->AddComponent<engine::AudioSource>();
        // Playing is left to OnEnable, so an added source must not start by itself.
        src->SetPlayOnAwake(false);
    }
    // An unrouted source would ignore the effects switch.
    if (!src->outputAudioMixerGroup()) src->SetOutputAudioMixerGroup(engine::AudioMixer::Main().FindGroup("SFX"));
    source_ = src;
}

void AudioPlayer::OnEnable() {
    engine::AudioSource* src = source_.Get();
    if (!src || AudioClips.empty()) return;
    src->PlayOneShot(AudioClips[size_t(Random::Range(0, int(AudioClips.size())))].Get());
}

void AudioPlayer::Reflect(Fields& f) {
    f("AudioClips", AudioClips);
}

}  // namespace game
