/*
 * Enters the weapon and projectile classes in the class registry and exposes three of their
 * methods by name, so it has to run before content that uses these names is loaded.
 */
#include "weapons/GunsClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "weapons/Gun.h"
#include "weapons/GunBullet.h"
#include "weapons/HellFire.h"
#include "weapons/HellFireMissle.h"
#include "weapons/Hydra70.h"
#include "weapons/Hydra70Missle.h"

namespace game {

void RegisterGunsClasses() {
    using engine::ClassRegistry;
    // The strings are what content refers to, so they must keep their exact spelling even if a C++
    // class is renamed.
    ClassRegistry::Register<Gun>("Gun");
    ClassRegistry::Register<GunBullet>("GunBullet");
    ClassRegistry::Register<MissileWeapon>("MissileWeapon");
    ClassRegistry::Register<Hydra70>("Hydra70");
    ClassRegistry::Register<HellFire>("HellFire");
    ClassRegistry::Register<WeaponMissleBase>("WeaponMissleBase");
    ClassRegistry::Register<Hydra70Missle>("Hydra70Missle");
    ClassRegistry::Register<HellFireMissle>("HellFireMissle");
    // Content may wire the buttons by name as well.
    ClassRegistry::RegisterMethod<Gun>("StartFiring", &Gun::StartFiring);
    ClassRegistry::RegisterMethod<Gun>("StopFifring", &Gun::StopFifring);
    ClassRegistry::RegisterMethod<MissileWeapon>("TryFire", &MissileWeapon::TryFire);
}

}  // namespace game
