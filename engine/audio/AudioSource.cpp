/*
 * Turns play, stop and seek calls into backend voices: one main voice for the source's clip and a
 * list of one-shots. Audio calls Advance from its Update; it moves each voice's clock, stops
 * voices that have ended or lost their clip, and sends on changes of gain, pitch or pause. The
 * setters for those just store values, so the backend hears of them at the next Advance. The end
 * of a clip is decided by the clock kept here, not by the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/assets/Reflect.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
float Clamp(float v, float lo, float hi) {
    // NaN and both infinities become the lower limit; clamp alone would pass NaN on.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}
}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // Applies when the source dies while still registered; Audio would otherwise keep advancing a
    // dangling pointer.
    if (registered_) Audio::Unregister(this);
}

void AudioSource::Awake() {
    oneShots_.reserve(4);
}

void AudioSource::OnEnable() {
    Audio::Register(this);
    registered_ = true;
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Audio::Unregister(this);
    registered_ = false;
}

void AudioSource::SetClip(AudioClip* c) {
    // Setting the same clip again does not interrupt it. One-shots play on through a change of
    // clip.
    if (clip_.Get() == c) return;
    StopVoice(main_);
    clip_ = c;
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* g) {
    group_ = g;
}

void AudioSource::SetVolume(float v) {
    volume_ = Clamp(v, 0.f, 1.f);
}
void AudioSource::SetPitch(float p) {
    pitch_ = Clamp(p, 0.f, 3.f);
}
void AudioSource::SetSpatialBlend(float b) {
    spatialBlend_ = Clamp(b, 0.f, 1.f);
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    minDistance_ = Clamp(minDistance, 0.f, 1e6f);
    // The maximum is raised to the minimum if it is smaller: 10 and 5 become 10 and 10, which
    // means no fading.
    maxDistance_ = std::max(minDistance_, Clamp(maxDistance, 0.f, 1e6f));
}

float AudioSource::GainFor(float scale) const {
    if (mute_) return 0.f;
    float g = volume_ * scale * Clamp(AudioListener::volume, 0.f, 1.f);
    if (const AudioMixerGroup* group = group_.Get()) g *= group->Gain();
    if (spatialBlend_ > 0.f && g > 0.f) {
        if (const AudioListener* l = Audio::listener()) {
            // Inverse-distance fading inside [min, max], as loud as at max beyond it.
            const float d = std::min(glm::length(transform().Position() - l->transform().Position()), maxDistance_);
            // With minimum 1 and distance 4 the fade is 0.25. A minimum of 0 silences a fully
            // spatial source at any distance above 0.
            const float fade = d <= minDistance_ || d <= 0.f ? 1.f : minDistance_ / d;
            // Blends between no fading and full fading: a fade of 0.25 at blend 0.5 gives a factor
            // of 1 - 0.75 * 0.5 = 0.625.
            g *= 1.f + (fade - 1.f) * spatialBlend_;
        }
    }
    return g;
}

void AudioSource::StartVoice(Voice& v, AudioClip* c, float scale, float at, bool oneShot) {
    // Each start takes a new id, so a restart or a seek is a new voice to the backend.
    v.id = Audio::NextVoiceId();
    v.clip = c;
    v.time = at;
    v.scale = scale;
    v.startFrame = Time::frameCount;
    // Notes what Start is about to send, so Refresh stays quiet until something differs.
    v.sentGain = GainFor(scale);
    v.sentPitch = pitch_;
    // Voices start unpaused. If the source is paused, the next Refresh sees the difference and
    // sends the pause.
    v.sentPaused = false;
    AudioVoice voice;
    voice.id = v.id;
    voice.clip = c;
    voice.source = this;
    voice.group = group_.Get();
    voice.volume = volume_ * scale;
    voice.gain = v.sentGain;
    voice.pitch = pitch_;
    voice.time = at;
    voice.loop = !oneShot && loop_;
    voice.oneShot = oneShot;
    Audio::backend().Start(voice);
}

void AudioSource::StopVoice(Voice& v) {
    // Id 0 means not playing, so stopping twice reaches the backend once.
    if (v.id == 0) return;
    Audio::backend().Stop(v.id);
    v.id = 0;
    v.clip = nullptr;
    v.time = 0.f;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    AudioClip* c = clip_.Get();
    if (!c) return;
    StopVoice(main_);
    // The flag is shared with the one-shots, so Play also resumes those that were held.
    paused_ = false;
    StartVoice(main_, c, 1.f, 0.f, false);
}

void AudioSource::Stop() {
    StopVoice(main_);
    for (Voice& v : oneShots_) StopVoice(v);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // The clocks stop at the next Advance, which also tells the backend.
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    oneShots_.emplace_back();
    // The reference is taken after the list has grown, because growing may move the voices. A
    // scale above 1 makes the shot louder than the source's volume.
    StartVoice(oneShots_.back(), c, Clamp(volumeScale, 0.f, 1e3f), 0.f, true);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (main_.id != 0 || !oneShots_.empty());
}

float AudioSource::time() const {
    return main_.id != 0 ? main_.time : 0.f;
}

void AudioSource::SetTime(float seconds) {
    // Fetched before StopVoice, which clears the voice's clip.
    AudioClip* c = main_.clip.Get();
    if (main_.id == 0 || !c) return;
    // The backend has no call for seeking, so the voice is stopped and started again at the new
    // time.
    StopVoice(main_);
    StartVoice(main_, c, 1.f, Clamp(seconds, 0.f, c->length()), false);
}

void AudioSource::Refresh(Voice& v) {
    const float gain = GainFor(v.scale);
    // Exact comparison is enough, as unchanged inputs give the same gain; this saves a backend
    // call for each steady voice.
    if (gain == v.sentGain && pitch_ == v.sentPitch && paused_ == v.sentPaused) return;
    v.sentGain = gain;
    v.sentPitch = pitch_;
    v.sentPaused = paused_;
    Audio::backend().Update(v.id, gain, pitch_, paused_);
}

void AudioSource::Advance(float dt, int frame) {
    // A voice started this frame starts counting next frame.
    const float step = paused_ ? 0.f : dt * pitch_;
    if (main_.id != 0) {
        const AudioClip* c = main_.clip.Get();
        if (c && main_.startFrame != frame) main_.time += step;
        if (!c) {
            StopVoice(main_);
        } else if (main_.time >= c->length()) {
            // A clip of length 0 ends even when looping, which also keeps fmod from dividing by
            // zero.
            if (loop_ && c->length() > 0.f) {
                // Keeps the overshoot: 2.3 s into a 2 s clip goes on at 0.3 s, even if a step
                // spans several rounds.
                main_.time = std::fmod(main_.time, c->length());
                Refresh(main_);
            } else {
                StopVoice(main_);
            }
        } else {
            Refresh(main_);
        }
    }
    // Runs backwards, so erasing a voice does not shift those still to be visited.
    for (size_t i = oneShots_.size(); i-- > 0;) {
        Voice& v = oneShots_[i];
        const AudioClip* c = v.clip.Get();
        if (c && v.startFrame != frame) v.time += step;
        if (!c || v.time >= c->length()) {
            StopVoice(v);
            oneShots_.erase(oneShots_.begin() + std::ptrdiff_t(i));
        } else {
            Refresh(v);
        }
    }
}

void AudioSource::Reflect(Fields& f) {
    f("clip", clip_);
    f("outputAudioMixerGroup", group_);
    f("volume", volume_);
    f("pitch", pitch_);
    f("loop", loop_);
    f("playOnAwake", playOnAwake_);
    f("mute", mute_);
    f("spatialBlend", spatialBlend_);
    f("minDistance", minDistance_);
    f("maxDistance", maxDistance_);
    if (!f.Reading()) return;
    // Reading writes straight into the members, so the values go through the setters to be brought
    // into range.
    SetVolume(volume_);
    SetPitch(pitch_);
    SetSpatialBlend(spatialBlend_);
    SetDistances(minDistance_, maxDistance_);
}

}  // namespace engine
