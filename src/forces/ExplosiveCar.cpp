/*
 * Adds the car's own effect, created from a template if one is set, ahead of the shared blast.
 */
#include "forces/ExplosiveCar.h"

#include "engine/assets/Instantiate.h"

namespace game {

void ExplosiveCar::BeforeBlast() {
    if (VFX) engine::Instantiate(VFX, transform().Position(), math::Identity());
}

void ExplosiveCar::Reflect(Fields& f) {
    ExplosiveProp::Reflect(f);
    f("VFX", VFX);
}

}  // namespace game
