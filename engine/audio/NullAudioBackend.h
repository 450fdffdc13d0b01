#pragma once
// The headless backend: plays nothing and records what was played, for tests and logs.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct PlayRecord {
    uint64_t voice = 0;
    std::string clip, source, group;  // names; group "" when the source has none
    float volume = 0.f;               // as given: source volume times the one-shot scale
    float gain = 0.f;                 // as heard
    float pitch = 1.f;
    float time = 0.f;  // Time::time when it started
    bool loop = false;
    bool oneShot = false;
};

class NullAudioBackend final : public AudioBackend {
public:
    void Start(const AudioVoice& voice) override;
    void Update(uint64_t id, float gain, float pitch, bool paused) override;
    void Stop(uint64_t id) override;
    void SetPaused(bool paused) override { paused_ = paused; }

    const std::vector<PlayRecord>& played() const { return played_; }
    int stopped() const { return stopped_; }
    // Voices started and not stopped.
    int activeVoices() const { return int(active_.size()); }
    bool IsActive(uint64_t id) const;
    bool paused() const { return paused_; }
    void Clear();

private:
    std::vector<PlayRecord> played_;
    std::vector<uint64_t> active_;
    int stopped_ = 0;
    bool paused_ = false;
};

}  // namespace engine
