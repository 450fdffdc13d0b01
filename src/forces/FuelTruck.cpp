/*
 * Deals the ram damage straight to the target's health, plays the explosion sound, and adds that
 * sound to the content fields.
 */
#include "forces/FuelTruck.h"

#include "core/Health.h"

namespace game {

void FuelTruck::Ram(Entity& target) {
    target.health->TakeDamage(FireDamage(), this);
}

void FuelTruck::BlowUp(const Vec3&) {
    AudioManager::PlaySFX(FuelTRuckEXP, 1.f, 1.f, 1.f, false);
}

void FuelTruck::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("FuelTRuckEXP", FuelTRuckEXP);
    ReflectRam(f);
}

}  // namespace game
