#pragma once
// Where sounds go. The game never talks to a backend: AudioSources start, update and stop
// voices through Audio, on the main thread. A device backend mixes the voices it was given
// (MixingBackend does the mixing; a device only has to call its Mix from its callback).

#include <cstdint>

namespace engine {

class AudioClip;
class AudioSource;
class AudioMixerGroup;

// One playing clip.
struct AudioVoice {
    uint64_t id = 0;
    const AudioClip* clip = nullptr;  // alive while the voice plays
    const AudioSource* source = nullptr;
    const AudioMixerGroup* group = nullptr;
    float volume = 1.f;  // the source's volume times the one-shot scale
    float gain = 1.f;    // what is heard: volume, mute, mixer groups, listener and distance
    float pitch = 1.f;
    float time = 0.f;  // start position, seconds into the clip
    bool loop = false;
    bool oneShot = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(const AudioVoice& voice) = 0;
    // Gain or pitch changed, or the voice was paused or resumed.
    virtual void Update(uint64_t id, float gain, float pitch, bool paused) = 0;
    // Stopped by its source or come to its end.
    virtual void Stop(uint64_t id) = 0;
    // Everything held (AudioListener::pause).
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
