#pragma once
// The six equipment records the profile owns, with their card slots. Only the stored fields
// live here for now; the per-level formulas come with the weapons.

#include <cstdint>
#include <vector>

#include "Common.h"
#include "profile/Slot.h"

namespace game {

struct EquipmentData {
    std::vector<Slot> Slots;  // display order
    bool isUpgradable = false;
    EquipmentType type = EquipmentType::Gun;

    virtual ~EquipmentData() = default;
    virtual void Reflect(Fields& f);

protected:
    EquipmentData(EquipmentType t, bool upgradable, size_t slotCount);
};

struct WeaponData : EquipmentData {
    int32_t Level = 0;  // 0: not owned, 1: just unlocked

    void Reflect(Fields& f) override;

protected:
    WeaponData(EquipmentType t, int32_t level) : EquipmentData(t, true, 4), Level(level) {}
};

struct GunData : WeaponData {
    static constexpr int MaxAmmo = 500;
    GunData() : WeaponData(EquipmentType::Gun, 1) {}
};
struct HydraData : WeaponData {
    static constexpr int MaxAmmo = 50;
    HydraData() : WeaponData(EquipmentType::Hydra, 0) {}
};
struct HellFireData : WeaponData {
    static constexpr int MaxAmmo = 20;
    HellFireData() : WeaponData(EquipmentType::Hellfire, 0) {}
};
struct DroneData : EquipmentData {
    DroneData() : EquipmentData(EquipmentType::Drone, false, 5) {}
};
struct ReinforcementData : EquipmentData {
    ReinforcementData() : EquipmentData(EquipmentType::Reinforcement, false, 5) {}
};
struct SuperWeaponData : EquipmentData {
    SuperWeaponData() : EquipmentData(EquipmentType::SuperWeapon, false, 5) {}
};

}  // namespace game
