#pragma once
// The six equipment records the profile owns, with their card slots. A weapon stores only its
// level; damage, ammunition and prices follow from it by fixed formulas.

#include <cstdint>
#include <vector>

#include "Common.h"
#include "profile/Slot.h"

namespace game {

struct EquipmentData {
    static constexpr size_t DefaultSlotCount = 4;
    static constexpr size_t HolderSlotCount = 5;

    std::vector<Slot> Slots;  // display order
    bool isUpgradable = false;
    EquipmentType type = EquipmentType::Gun;

    virtual ~EquipmentData() = default;
    virtual void Reflect(Fields& f);

protected:
    // An empty slot list gets DefaultSlotCount locked slots.
    EquipmentData(EquipmentType t, bool upgradable);
    // Card holders: one more locked slot, up to HolderSlotCount.
    void AddHolderSlot();
};

struct WeaponData : EquipmentData {
    int32_t Level = 0;  // 0: not owned, 1: just unlocked

    // Terms of the last computation of each kind, kept for the equipment page's "+ n" texts.
    // Not stored.
    int32_t EquipCost = 0;
    int32_t DamageDefaultNumber = 0, DamagePerLevel = 0, DamageMultiplier = 0;
    int32_t AmmoDefaultNumber = 0, AmmoPerLevel = 0, AmmoMultiplier = 0;
    int32_t UpgradeDefaultNumber = 0, UpgradePerLevel = 0, UpgradeMultiplier = 0;

    // Each computes from the level of the current profile's record of this weapon (there is
    // only one in practice), or from this record's own level when there is no profile.
    virtual int32_t GetEquipCost() = 0;    // unlock price in cash
    virtual int32_t GetUpgradeCost() = 0;  // cash from the owned level to the next
    virtual int32_t GetDamage() = 0;       // per shot
    virtual int32_t GetAmmo() = 0;         // shots per battle

    void Reflect(Fields& f) override;

protected:
    explicit WeaponData(EquipmentType t) : EquipmentData(t, true) {}
    int32_t OwnedLevel() const;
    // base + perLevel × (L − 1), recording the terms.
    int32_t LinearCost(int32_t base, int32_t perLevel);
    int32_t LinearDamage(int32_t base, int32_t perLevel);
    // min(L, cap), one more per level until the cap.
    int32_t CappedAmmo(int32_t cap);
};

struct GunData : WeaponData {
    static constexpr int MaxAmmo = 500;
    GunData();  // owned from the start: level 0 is raised to 1
    int32_t GetEquipCost() override;
    int32_t GetUpgradeCost() override;
    int32_t GetDamage() override;
    int32_t GetAmmo() override;
};

struct HydraData : WeaponData {
    static constexpr int MaxAmmo = 50;
    HydraData() : WeaponData(EquipmentType::Hydra) {}
    int32_t GetEquipCost() override;
    int32_t GetUpgradeCost() override;
    int32_t GetDamage() override;
    int32_t GetAmmo() override;
};

struct HellFireData : WeaponData {
    static constexpr int MaxAmmo = 20;
    HellFireData() : WeaponData(EquipmentType::Hellfire) {}
    int32_t GetEquipCost() override;
    int32_t GetUpgradeCost() override;
    int32_t GetDamage() override;
    int32_t GetAmmo() override;
};

// The three card holders are not upgraded and offer one slot more than the weapons.
struct DroneData : EquipmentData {
    DroneData() : EquipmentData(EquipmentType::Drone, false) { AddHolderSlot(); }
};
struct ReinforcementData : EquipmentData {
    ReinforcementData() : EquipmentData(EquipmentType::Reinforcement, false) { AddHolderSlot(); }
};
struct SuperWeaponData : EquipmentData {
    SuperWeaponData() : EquipmentData(EquipmentType::SuperWeapon, false) { AddHolderSlot(); }
};

}  // namespace game
