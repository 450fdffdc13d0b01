#pragma once
// Every hit and explosion that hurts entities in a battle goes through here: the struck entity
// and everyone in the blast sphere take their damage, kills by the drone's weapons and the
// supports reach the goals, and physics bodies in the sphere are pushed at the end of the frame.
// Holds no state between calls.

#include <cstdint>

#include "Common.h"
#include "core/DamageInfo.h"
#include "core/ExplosionDTO.h"

namespace game {

class Entity;
class IDamager;

class DamageCalculator {
public:
    DamageCalculator() = delete;

    // damager: who is responsible, or none. HitObject: the object struck directly, or none.
    // IgoneSelf: an object the splash skips (an exploding prop passes itself), or none.
    static DamageInfo PerformExplosion(IDamager* damager, const ExplosionDTO& DTO, GameObject* HitObject = nullptr,
                                       GameObject* IgoneSelf = nullptr);

    // Damage to one victim at HitPoint (its position) of the given kind, before truncation.
    static float CalcuateDamage(const ExplosionDTO& DTO, const Vec3& HitPoint, EntityTechnicalType technicalType,
                                bool isDirectHit);
    // The map's non-zero bonus for the kind, else 0.
    static float ExtraConditionDamage(EntityTechnicalType technicalType,
                                      const WeaponExtraCondition* weaponExtraCondition);
    // Only the gun is kept off NoGun entities; a missing damager may damage anything.
    static bool CanDamage(const IDamager* damager, const Entity& entity);
    // The weapon the kills of this damager count for; None keeps them from the goals.
    static WeaponType KillWeaponType(const IDamager* damager);
    // Health takes whole points: toward zero, and a NaN or out-of-range value cannot overflow.
    static int32_t TruncateDamage(float damage);
};

}  // namespace game
