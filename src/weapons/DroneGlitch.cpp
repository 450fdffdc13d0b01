/*
 * Switches the glitch image effect by counting requests. The start and stop calls reach
 * ChangeGlitchState either at once or through a routine that waits first, and that method alone
 * changes the count and the effect.
 */
#include "weapons/DroneGlitch.h"

#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"

namespace game {

void DroneGlitch::Awake() {
    instance = this;
}

void DroneGlitch::StartGlitch(float time, float startDelay) {
    if (time == 0.f) {
        ChangeGlitchState(true);
        return;
    }
    Glitch(time, startDelay);
}

void DroneGlitch::Glitch(float t, float d) {
    StartRoutine(GlitchRoutine(t, d));
}

void DroneGlitch::StopGlitch(float time) {
    if (time <= 0.f) {
        ChangeGlitchState(false);
        return;
    }
    StartRoutine(StopAfter(time));
}

// Looks on this object first, then on the main camera, and keeps what it finds. While nothing is
// found, each call searches again.
engine::ImageEffect* DroneGlitch::Effect() {
    if (!glitchEffect) {
        glitchEffect = engine::ImageEffect::Find(gameObject(), kGlitchEffect);
        if (!glitchEffect)
            if (engine::Camera* main = engine::Camera::main())
                glitchEffect = engine::ImageEffect::Find(main->gameObject(), kGlitchEffect);
    }
    return glitchEffect.Get();
}

void DroneGlitch::ChangeGlitchState(bool state) {
    // Two overlapping glitches bring the count to 2; the first to end leaves 1 and returns early,
    // the second reaches 0 and switches the effect off.
    NumberOfGlitches += state ? 1 : -1;
    if (state)
        effectOn_ = true;
    else if (NumberOfGlitches <= 0)
        effectOn_ = false;
    else
        return;
    if (engine::ImageEffect* effect = Effect()) effect->SetEnabled(effectOn_);
}

Routine DroneGlitch::GlitchRoutine(float t, float d) {
    co_await Wait(d);
    ChangeGlitchState(true);
    co_await Wait(t);
    ChangeGlitchState(false);
}

Routine DroneGlitch::StopAfter(float time) {
    co_await Wait(time);
    ChangeGlitchState(false);
}

void DroneGlitch::Reflect(Fields& f) {
    f("glitchEffect", glitchEffect);
}

}  // namespace game
