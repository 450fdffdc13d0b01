/*
 * Fires one pooled rocket per shot and estimates its range for the weapon stats. Fire does the
 * shared shot work first, then places a rocket at the launch pose and gives it this launcher, to
 * which the rocket reports its explosion.
 */
#include "weapons/Hydra70.h"

#include "engine/assets/Instantiate.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/Hydra70Missle.h"
#include "weapons/WeaponImpact.h"

namespace game {

Hydra70::Hydra70() {
    type = WeaponType::Hydra;
    blast_ = {9.5f, 6.f, 5.f, 5.f};
    hasLaser = false;
}

void Hydra70::Fire() {
    Weapon::Fire();
    AudioManager::PlaySFX(LunchSounds, 1.f, 1.f, 1.f, false);
    Vec3 position;
    Quat rotation;
    LaunchPose(position, rotation);
    Hydra70Missle* rocket = ObjectPoolingManager::Take<Hydra70Missle>(kRocketPool, position, rotation);
    if (!rocket) {
        // The round is spent, but no rocket flies: nothing will explode to take it back.
        --MisslesInAir;
        return;
    }
    rocket->hydra70 = this;
    rocket->Init(hasLaser);
}

bool Hydra70::LearnRounds(float& reach, float& muzzleSpeed) const {
    const Hydra70Missle* rocket = ObjectPoolingManager::FirstPooled<Hydra70Missle>(kRocketPool);
    // With no pooled rocket nothing is learned, and Stats asks again on its next call.
    if (!rocket) return false;
    // Matches the rocket's own step scaling: Speed 80 with a 0.02 s step gives 1.6 units a second,
    // and reach is that times the rocket's life.
    muzzleSpeed = rocket->Speed * Time::fixedDeltaTime;
    reach = muzzleSpeed * WeaponMissleBase::kLifeSeconds;
    return true;
}

void Hydra70::Reflect(Fields& f) {
    MissileWeapon::Reflect(f);
    blast_.ReflectFlat(f);
    f("LunchSounds", LunchSounds);
}

}  // namespace game
