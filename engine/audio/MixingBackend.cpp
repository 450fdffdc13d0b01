/*
 * Mixes the playing voices into a float buffer. Start, Update and Stop edit the voice list and Mix
 * reads it, all under one mutex, so an audio callback can run beside the main thread. Start copies
 * the clip's format and a raw pointer to its samples; Mix then moves each voice through them at
 * its own step and adds the result to the output.
 */
#include "engine/audio/MixingBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

MixingBackend::MixingBackend(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)), channels_(std::clamp(channels, 1, 8)) {
    // Up to 64 voices can be added without allocating while the lock is held.
    voices_.reserve(64);
}

void MixingBackend::Start(const AudioVoice& v) {
    if (!v.clip || v.clip->samples() < 1) return;  // nothing to hear
    Voice voice;
    voice.id = v.id;
    voice.data = v.clip->data().data();
    voice.frames = v.clip->samples();
    voice.clipChannels = v.clip->channels();
    // A 22050 Hz clip on a 44100 Hz output advances 0.5 clip frames per output frame, or 1 at
    // pitch 2.
    voice.rate = double(v.clip->frequency()) / double(sampleRate_);
    voice.position = std::clamp(double(v.time) * v.clip->frequency(), 0.0, double(voice.frames));
    voice.gain = v.gain;
    voice.pitch = v.pitch;
    voice.loop = v.loop;
    voice.paused = false;
    // Locked after the voice is filled in, so Mix waits for little more than the push.
    std::lock_guard lock(mutex_);
    voices_.push_back(voice);
}

void MixingBackend::Update(uint64_t id, float gain, float pitch, bool paused) {
    std::lock_guard lock(mutex_);
    // An id without a voice, such as that of a clip without samples, matches nothing and is
    // ignored.
    for (Voice& v : voices_)
        if (v.id == id) {
            v.gain = gain;
            v.pitch = pitch;
            v.paused = paused;
        }
}

void MixingBackend::Stop(uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void MixingBackend::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

int MixingBackend::voiceCount() const {
    std::lock_guard lock(mutex_);
    return int(voices_.size());
}

void MixingBackend::Mix(float* out, int frames) {
    // Cleared before the pause check, so a paused mixer gives silence instead of old buffer
    // contents.
    std::fill(out, out + size_t(frames) * size_t(channels_), 0.f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_) {
        if (v.paused || v.gain <= 0.f || v.pitch <= 0.f) continue;
        const double step = v.rate * v.pitch;
        const int used = std::min(v.clipChannels, channels_);
        for (int f = 0; f < frames; ++f) {
            if (v.position >= v.frames) {
                if (!v.loop) break;
                // Keeps the fraction: 100.5 in a clip of 100 frames goes on at 0.5.
                v.position = std::fmod(v.position, double(v.frames));
            }
            const int i0 = int(v.position);
            // The neighbour to interpolate towards. Past the last frame a loop takes the first
            // one, while other clips repeat the last, so nothing is read beyond the data.
            const int i1 = i0 + 1 < v.frames ? i0 + 1 : (v.loop ? 0 : i0);
            const float t = float(v.position - i0);
            float* o = out + size_t(f) * size_t(channels_);
            for (int c = 0; c < channels_; ++c) {
                const int src = v.clipChannels == 1 ? 0 : c;
                // Output channels the clip does not have are left as they are; surplus clip
                // channels are dropped.
                if (v.clipChannels != 1 && c >= used) break;
                const float a = v.data[size_t(i0) * size_t(v.clipChannels) + size_t(src)];
                const float b = v.data[size_t(i1) * size_t(v.clipChannels) + size_t(src)];
                // With a = 0.2, b = 0.6 and t = 0.25 the sample is 0.3, and at gain 0.5 it adds
                // 0.15.
                o[c] += (a + (b - a) * t) * v.gain;
            }
            v.position += step;
        }
    }
    // Voices that ran out stay until their source stops them; they add nothing meanwhile.
}

}  // namespace engine
