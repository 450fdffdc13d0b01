#pragma once
// A particle effect as data: what it looks like and whether it plays. The renderer emits the
// particles; game code only starts and stops it.

#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem final : public Renderer {
public:
    float duration = 0.2f;  // seconds of one play
    bool loop = false;
    bool playOnAwake = false;

    // Restarts the effect.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays since creation (tests and the renderer's bursts read it).
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "ParticleSystem"; }
    void Reflect(Fields& f) override;

private:
    double startedAt_ = 0.0;
    int playCount_ = 0;
    bool playing_ = false;
};

}  // namespace engine
