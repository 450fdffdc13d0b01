#pragma once
// The drone camera's interference effect. Requests are counted: the effect stays on while any
// request is active. Minimal for now: the state is kept, the image effect comes with the camera.

#include <string_view>

#include "Common.h"

namespace game {

class DroneGlitch : public Component {
public:
    static inline Ref<DroneGlitch> instance;

    int NumberOfGlitches = 0;

    // time 0: on without end; otherwise on for `time` seconds after `startDelay`.
    void StartGlitch(float time, float startDelay);
    void StopGlitch(float time);
    void ChangeGlitchState(bool state);
    bool IsGlitching() const { return effectOn_; }

    void Awake() override;

    std::string_view ClassName() const override { return "DroneGlitch"; }

private:
    Routine Glitch(float t, float d);
    Routine StopAfter(float time);
    bool effectOn_ = false;
};

}  // namespace game
