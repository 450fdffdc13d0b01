#pragma once
// A software mixer behind the backend interface: voices are added, changed and removed from
// the main thread, and a device's audio callback (any thread) pulls mixed frames with Mix.
// Output is interleaved float; each clip is resampled by its pitch with linear interpolation,
// mono clips go to every channel, multichannel clips to the first ones.

#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixingBackend : public AudioBackend {
public:
    MixingBackend(int sampleRate, int channels);

    void Start(const AudioVoice& voice) override;
    void Update(uint64_t id, float gain, float pitch, bool paused) override;
    void Stop(uint64_t id) override;
    void SetPaused(bool paused) override;

    // Writes `frames` frames to `out` (frames * channels floats), replacing what was there.
    // Clip samples must not change while voices play them.
    void Mix(float* out, int frames);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int voiceCount() const;

private:
    struct Voice {
        uint64_t id;
        const float* data;
        int frames;
        int clipChannels;
        double position;  // in clip frames
        double rate;      // clip frames per output frame at pitch 1
        float gain;
        float pitch;
        bool loop;
        bool paused;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    int sampleRate_;
    int channels_;
    bool paused_ = false;
};

}  // namespace engine
