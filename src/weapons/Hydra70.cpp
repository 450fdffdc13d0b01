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

void Hydra70::HitImpactFX(const std::string& tag, Vec3 hitpoint, Quat rot) {
    (void)rot;
    const ImpactKind kind = ImpactKindOf(tag);
    PlayImpactSounds(*this, kind);
    switch (kind) {
        case ImpactKind::Water:
            if (ExplosionOnWater) engine::Instantiate(ExplosionOnWater, hitpoint, math::Identity());
            break;
        case ImpactKind::Vehicle:
            ObjectPoolingManager::Show("MetalImpact", hitpoint, true);
            break;
        case ImpactKind::VehicleAir:
            ObjectPoolingManager::Show("MetalImpact", hitpoint, true);
            if (ExplosionOnAir) engine::Instantiate(ExplosionOnAir, hitpoint, math::Identity());
            break;
        case ImpactKind::Flesh:
            break;
        case ImpactKind::Ground:
            ObjectPoolingManager::Show("impact_hydra", hitpoint + math::Up * 0.1f, true);
            break;
    }
    if (LeavesGroundBlast(kind)) ObjectPoolingManager::Show("Explosion_Big", hitpoint, true);
}

void Hydra70::Reflect(Fields& f) {
    MissileWeapon::Reflect(f);
    blast_.ReflectFlat(f);
    f("LunchSounds", LunchSounds);
    f("ExplosionOnWater", ExplosionOnWater);
}

}  // namespace game
