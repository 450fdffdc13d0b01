#pragma once
// The drone camera's interference effect. Requests are counted: every request switches the
// glitch image effect on, and it goes off only once the count has fallen to zero, so
// overlapping sources (battle start, Hellfire impacts, jammers) end cleanly.

#include <string_view>

#include "Common.h"

namespace engine {
class ImageEffect;
}

namespace game {

class DroneGlitch : public Component {
public:
    static inline Ref<DroneGlitch> instance;

    // The effect's name on the camera, where it is found when not set.
    static constexpr std::string_view kGlitchEffect = "Glitch";

    int NumberOfGlitches = 0;
    Ref<engine::ImageEffect> glitchEffect;

    // time 0: on without end; otherwise on for `time` seconds after `startDelay`.
    void StartGlitch(float time, float startDelay);
    // Waits d seconds, then glitches for t seconds. Runs on the glitch itself, so it ends with it.
    void Glitch(float t, float d);
    // One request off, after `time` seconds.
    void StopGlitch(float time);
    void ChangeGlitchState(bool state);
    bool IsGlitching() const { return effectOn_; }

    void Awake() override;

    std::string_view ClassName() const override { return "DroneGlitch"; }
    void Reflect(Fields& f) override;

private:
    Routine GlitchRoutine(float t, float d);
    Routine StopAfter(float time);
    engine::ImageEffect* Effect();
    bool effectOn_ = false;
};

}  // namespace game
