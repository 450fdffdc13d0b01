/*
 * Turns its object each frame by Speed scaled with the frame time.
 */
#include "weapons/RotorRotator.h"

namespace game {

void RotorRotator::Update() {
    transform().Rotate(Axis, Speed * Time::deltaTime);
}

void RotorRotator::Reflect(Fields& f) {
    f("Speed", Speed);
    f("Axis", Axis);
}

}  // namespace game
