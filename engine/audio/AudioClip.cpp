/*
 * Builds clips from a bare length or from interleaved samples, in which case SetData derives the
 * length. Frequency stays at least 1 and channels within 1 to 8, since both are used as divisors.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : length_(std::isfinite(lengthSeconds) ? std::max(0.f, lengthSeconds) : 0.f),
      frequency_(std::max(1, frequency)),
      channels_(std::clamp(channels, 1, 8)) {
    SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int frequency,
                                                  int channels) {
    auto clip = std::make_unique<AudioClip>(std::move(name), 0.f, frequency, channels);
    clip->SetData(std::move(interleaved), frequency, channels);
    return clip;
}

void AudioClip::SetData(std::vector<float> interleaved, int frequency, int channels) {
    frequency_ = std::max(1, frequency);
    channels_ = std::clamp(channels, 1, 8);
    data_ = std::move(interleaved);
    // Seven floats in stereo are cut to six, which makes three frames.
    data_.resize(data_.size() - data_.size() % size_t(channels_));  // whole frames only
    // Needs the new channels and data in place, as samples() reads both; 22050 frames at 44100
    // give 0.5 s.
    length_ = float(samples()) / float(frequency_);
}

void AudioClip::Reflect(Fields& f) {
    f("length", length_);
    f("frequency", frequency_);
    f("channels", channels_);
    // Values just read get the constructor's limits.
    if (!f.Reading()) return;
    if (!std::isfinite(length_) || length_ < 0.f) length_ = 0.f;
    frequency_ = std::max(1, frequency_);
    channels_ = std::clamp(channels_, 1, 8);
}

}  // namespace engine
