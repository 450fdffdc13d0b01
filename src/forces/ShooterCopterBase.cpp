#include "forces/ShooterCopterBase.h"

namespace game {

// One second of pitch and a climb, both with the default ease.
void ShooterCopterBase::JumpUp() {
    TakeOff(1.f, engine::Ease::Unset, engine::Ease::Unset);
}

void ShooterCopterBase::Reflect(Fields& f) {
    ShooterForce::Reflect(f);
    ReflectFlight(f);
}

}  // namespace game
