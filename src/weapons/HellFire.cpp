/*
 * Launches a missile in two stages inside one routine: release, then ignition after a delay. Fire
 * only starts the routine; Launch does the shared shot work, creates the missile, hands it this
 * launcher and lights its motor if it still exists. The missile's impact comes back through
 * Damage, which adds the drone's glitch to the common explosion.
 */
#include "weapons/HellFire.h"

#include "engine/assets/Instantiate.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/DroneGlitch.h"
#include "weapons/HellFireMissle.h"
#include "weapons/WeaponImpact.h"

namespace game {

HellFire::HellFire() {
    type = WeaponType::Hellfire;
    blast_ = {16.f, 8.f, 7.f, 7.f};
    hasLaser = true;
}

void HellFire::Fire() {
    StartRoutine(Launch());
}

Routine HellFire::Launch() {
    // Counts the missile as in flight before it exists, which is why the failure branch below has
    // to take the count back.
    Weapon::Fire();
    Vec3 position;
    Quat rotation;
    LaunchPose(position, rotation);
    GameObject* copy = hellFireMissle ? engine::Instantiate(hellFireMissle, position, rotation) : nullptr;
    HellFireMissle* missile = copy ? copy->GetComponent<HellFireMissle>() : nullptr;
    if (!missile) {
        if (copy) Destroy(copy);
        Log::Warning("HellFire: the missile template makes no HellFireMissle");
        // The round is spent, but no missile flies: nothing will explode to take it back.
        --MisslesInAir;
        co_return;
    }
    missile->hellFire = this;
    missile->Init(hasLaser);
    AudioManager::PlaySFX(ReleaseSound, 1.f, 1.f, 1.f, false);
    // The missile can be destroyed during the wait, so a Ref is held across it and read again
    // afterwards instead of the raw pointer.
    const Ref<HellFireMissle> flying = missile;
    co_await Wait(kIgnitionDelay);
    // It may have touched something while falling.
    HellFireMissle* m = flying.Get();
    // A missile that is gone or has already exploded gets neither ignition nor its sound.
    if (!m || m->isDestoyed) co_return;
    m->Ignite();
    AudioManager::PlaySFX(IgniteSound, 1.f, 1.f, 1.f, false);
}

void HellFire::Damage(Vec3 MissleExplodePosition, GameObject* HitObject) {
    Weapon::Damage(MissleExplodePosition, HitObject);
    // Follows the common damage step, and is skipped when there is no DroneGlitch.
    if (DroneGlitch* g = DroneGlitch::instance.Get()) g->Glitch(kGlitchSeconds, kGlitchDelay);
}

void HellFire::Reflect(Fields& f) {
    MissileWeapon::Reflect(f);
    blast_.ReflectFlat(f);
    f("hellFireMissle", hellFireMissle);
    f("ReleaseSound", ReleaseSound);
    f("IgniteSound", IgniteSound);
}

}  // namespace game
