/*
 * Lists the unit's fields first, then the shared take-off angle.
 */
#include "forces/CopterBase.h"

namespace game {

void CopterBase::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    ReflectFlight(f);
}

}  // namespace game
