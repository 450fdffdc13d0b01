#include "weapons/DroneGlitch.h"

namespace game {

void DroneGlitch::Awake() { instance = this; }

void DroneGlitch::StartGlitch(float time, float startDelay) {
    if (time == 0.f) {
        ChangeGlitchState(true);
        return;
    }
    StartRoutine(Glitch(time, startDelay));
}

void DroneGlitch::StopGlitch(float time) { StartRoutine(StopAfter(time)); }

void DroneGlitch::ChangeGlitchState(bool state) {
    NumberOfGlitches += state ? 1 : -1;
    if (state)
        effectOn_ = true;
    else if (NumberOfGlitches <= 0)
        effectOn_ = false;
}

Routine DroneGlitch::Glitch(float t, float d) {
    co_await Wait(d);
    ChangeGlitchState(true);
    co_await Wait(t);
    ChangeGlitchState(false);
}

Routine DroneGlitch::StopAfter(float time) {
    co_await Wait(time);
    ChangeGlitchState(false);
}

}  // namespace game
