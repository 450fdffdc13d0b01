#pragma once
// Plays clips at its object. Time runs on unscaled (real) time, so sounds go on at time scale
// 0; AudioListener::pause holds them. `Play` plays the source's clip (restarting it);
// `PlayOneShot` plays a clip once on top of whatever plays, any number at a time. isPlaying is
// true while the clip or any one-shot still sounds and the source is not paused; Stop ends
// both. A source that is disabled or whose object is deactivated stops; with playOnAwake it
// plays its clip again whenever it is enabled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.Get(); }
    void SetClip(AudioClip* c);  // a new clip stops the old one
    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // 0..3; speed and tone together
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool mute() const { return mute_; }
    void SetMute(bool on) { mute_ = on; }
    AudioMixerGroup* outputAudioMixerGroup() const { return group_.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* g);
    // 0: heard alike everywhere; 1: fades with distance from the listener (min/max distance).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void SetDistances(float minDistance, float maxDistance);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.f);
    bool isPlaying() const;
    // Seconds into the clip (0 when it is not playing); setting it while playing seeks.
    float time() const;
    void SetTime(float seconds);

    std::string_view ClassName() const override { return "AudioSource"; }
    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;
    struct Voice {
        uint64_t id = 0;
        Ref<AudioClip> clip;
        float time = 0.f;
        float scale = 1.f;
        int startFrame = 0;
        float sentGain = -1.f, sentPitch = -1.f;
        bool sentPaused = false;
    };
    void StartVoice(Voice& v, AudioClip* c, float scale, float at, bool oneShot);
    void StopVoice(Voice& v);
    void Advance(float dt, int frame);
    void Refresh(Voice& v);
    float GainFor(float scale) const;

    Ref<AudioClip> clip_;
    Ref<AudioMixerGroup> group_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    float spatialBlend_ = 0.f;
    float minDistance_ = 1.f;
    float maxDistance_ = 500.f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool paused_ = false;
    bool registered_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
