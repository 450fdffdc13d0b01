/*
 * Supplies the starting bonus map, fills the explosion record and names a blast shape's fields for
 * content. The record keeps the bonus map as a bare pointer, so the map must outlive every use of
 * that pointer.
 */
#include "core/ExplosionDTO.h"

namespace game {

WeaponExtraCondition NewWeaponExtraCondition() {
    return {{EntityTechnicalType::Soldier, 0.f},
            {EntityTechnicalType::WheeledVehicle, 0.f},
            {EntityTechnicalType::TrackedVehicle, 0.f},
            {EntityTechnicalType::AirBorn, 0.f},
            {EntityTechnicalType::WaterBorn, 0.f}};
}

// Parameters and members share names: in the initialiser list the name outside the parentheses is
// the member, the one inside the parameter.
ExplosionDTO::ExplosionDTO(const Vec3& HitPoint, engine::LayerMask DamagableLayer, float DamageArea,
                           float DamageAreaFalloff, float DamageAmount, float ExplosionMultiplier,
                           float MaxExplosionPower, const WeaponExtraCondition* weaponExtraCondition)
    : HitPoint(HitPoint),
      DamagableLayer(DamagableLayer),
      DamageArea(DamageArea),
      DamageAreaFalloff(DamageAreaFalloff),
      DamageAmount(DamageAmount),
      ExplosionMultiplier(ExplosionMultiplier),
      MaxExplosionPower(MaxExplosionPower),
      weaponExtraCondition(weaponExtraCondition) {}

void BlastShape::ReflectFlat(Fields& f) {
    f("DamageArea", damageArea);
    f("FalloffDamageArea", falloffDamageArea);
    f("ExplosionMultiplier", explosionMultiplier);
    f("MaxExplosionPower", maxExplosionPower);
}

}  // namespace game
