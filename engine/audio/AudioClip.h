#pragma once
// A sound: a name, a length and, when loaded or generated, its samples (interleaved floats in
// -1..1). Headless runs need only the length; a mixing backend reads the samples.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"

namespace engine {

class AudioClip final : public DataAsset {
public:
    AudioClip() = default;
    AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 1);
    static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int frequency,
                                                  int channels);

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames (samples per channel) of the loaded data; 0 without data.
    int samples() const { return channels_ > 0 ? int(data_.size()) / channels_ : 0; }
    const std::vector<float>& data() const { return data_; }
    // Replaces the samples; the length follows them.
    void SetData(std::vector<float> interleaved, int frequency, int channels);

    std::string_view ClassName() const override { return "AudioClip"; }
    void Reflect(Fields& f) override;

private:
    float length_ = 0.f;
    int frequency_ = 44100;
    int channels_ = 1;
    std::vector<float> data_;
};

}  // namespace engine
