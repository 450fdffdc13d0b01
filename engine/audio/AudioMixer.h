#pragma once
// Mixer groups and their exposed volumes in decibels. The main mixer has "Master" with the
// children "Music" and "SFX"; its exposed parameters "Master", "Music" and "SFX" are those
// groups' volumes (0 dB by default, -80 dB is silence, at most +20 dB).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public DataAsset {
public:
    AudioMixer* audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    float volumeDb() const { return volumeDb_; }
    // Linear gain of this group and all above it.
    float Gain() const;

    std::string_view ClassName() const override { return "AudioMixerGroup"; }

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
    float volumeDb_ = 0.f;
};

class AudioMixer final : public DataAsset {
public:
    AudioMixer();
    ~AudioMixer() override;
    static AudioMixer& Main();

    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent);
    AudioMixerGroup* FindGroup(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }
    // Makes `parameter` the volume of `group`, in dB.
    void ExposeVolume(std::string parameter, AudioMixerGroup* group);

    // False for a parameter that is not exposed or a value that is not a number.
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& dB) const;
    bool ClearFloat(std::string_view parameter);  // back to 0 dB
    void ClearAll();

    static float DecibelsToLinear(float dB);

    std::string_view ClassName() const override { return "AudioMixer"; }

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    const Exposed* Find(std::string_view parameter) const;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace engine
