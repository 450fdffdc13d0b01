#pragma once
// One explosion as its cause describes it to the damage model. Made for the explosion and
// dropped after it; the physics push at the end of the frame keeps a copy without the bonus map.

#include <map>

#include "Common.h"
#include "engine/physics/LayerMask.h"

namespace game {

// The shape of a blast: how far it reaches, where its full damage ends, how hard it pushes.
struct BlastShape {
    float damageArea = 0.f;
    float falloffDamageArea = 0.f;
    float explosionMultiplier = 0.f;
    float maxExplosionPower = 0.f;

    // The fields under the names content gives them, inline in the owner's fields.
    void ReflectFlat(Fields& f);
};

// Flat bonus damage by the victim's technical type. The weapon owns it (buffs raise entries);
// explosions only point at it.
using WeaponExtraCondition = std::map<EntityTechnicalType, float>;

// A new weapon's map: every unit kind present, all at 0.
WeaponExtraCondition NewWeaponExtraCondition();

struct ExplosionDTO {
    Vec3 HitPoint{0.f};                // centre, world space
    engine::LayerMask DamagableLayer;  // layers the blast sphere looks at
    float DamageArea = 0.f;            // blast radius
    float DamageAreaFalloff = 0.f;     // splash victims nearer than this take the full damage
    float DamageAmount = 0.f;
    float ExplosionMultiplier = 0.f;  // damage to physics impulse
    float MaxExplosionPower = 0.f;    // cap on the damage used for the impulse, before scaling
    const WeaponExtraCondition* weaponExtraCondition = nullptr;  // none: no bonus

    ExplosionDTO() = default;
    ExplosionDTO(const Vec3& HitPoint, engine::LayerMask DamagableLayer, float DamageArea, float DamageAreaFalloff,
                 float DamageAmount, float ExplosionMultiplier, float MaxExplosionPower,
                 const WeaponExtraCondition* weaponExtraCondition = nullptr);
};

}  // namespace game
