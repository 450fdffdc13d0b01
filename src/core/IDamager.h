#pragma once
// Carried by everything that can cause damage: weapons, supports, missiles, explosive props and
// vehicles. Health and the damage model only ever see this side of them.

#include "Types.h"

namespace game {

class IDamager {
public:
    virtual ~IDamager() = default;

    // The weapon kills made by this damager count for (goals), and the gun test of NoGun
    // targets. Gun answers Gun (and so do classes derived from it), Hydra70 Hydra, HellFire
    // Hellfire, the projectiles that supports launch DontUse_Support; everything else None,
    // which keeps its kills out of the goals.
    virtual WeaponType DamagerWeaponType() const { return WeaponType::None; }

protected:
    IDamager() = default;
    IDamager(const IDamager&) = default;
    IDamager& operator=(const IDamager&) = default;
};

}  // namespace game
