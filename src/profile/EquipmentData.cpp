/*
 * Computes weapon prices, damage and ammunition from a level, and sets up the card slots. The
 * level comes from OwnedLevel, which prefers the current player's record over this one. The
 * getters also store the terms they used, so those fields describe the latest call and are stale
 * until the matching getter runs again.
 */
#include "profile/EquipmentData.h"

#include <algorithm>

#include "profile/Player.h"

namespace game {

EquipmentData::EquipmentData(EquipmentType t, bool upgradable) : isUpgradable(upgradable), type(t) {
    if (Slots.empty()) Slots.resize(DefaultSlotCount);
}

void EquipmentData::AddHolderSlot() {
    // The base constructor has made four slots by now, so this adds the fifth; a further call
    // changes nothing.
    if (Slots.size() < HolderSlotCount) Slots.emplace_back();
}

void EquipmentData::Reflect(Fields& f) {
    f("Slots", Slots);
    f("isUpgradable", isUpgradable);
    f("type", type);
}

void WeaponData::Reflect(Fields& f) {
    EquipmentData::Reflect(f);
    f("Level", Level);
}

int32_t WeaponData::OwnedLevel() const {
    // Matching on type lets a separate copy of a weapon report the figures of the one the player
    // owns.
    const Player* p = Player::CurrentPlayer;
    if (!p) return Level;
    switch (type) {
        case EquipmentType::Gun:
            return p->gunData.Level;
        case EquipmentType::Hydra:
            return p->hydraData.Level;
        case EquipmentType::Hellfire:
            return p->hellFireData.Level;
        default:
            return Level;
    }
}

int32_t WeaponData::LinearCost(int32_t base, int32_t perLevel) {
    UpgradeDefaultNumber = base;
    UpgradePerLevel = perLevel;
    // Level 1 pays the plain base. A gun at level 3 costs 50 + 15 × 2 = 80 to upgrade.
    UpgradeMultiplier = OwnedLevel() - 1;
    return base + perLevel * UpgradeMultiplier;
}

int32_t WeaponData::LinearDamage(int32_t base, int32_t perLevel) {
    DamageDefaultNumber = base;
    DamagePerLevel = perLevel;
    DamageMultiplier = OwnedLevel() - 1;
    return base + perLevel * DamageMultiplier;
}

int32_t WeaponData::CappedAmmo(int32_t cap) {
    const int32_t level = OwnedLevel();
    AmmoMultiplier = level;
    // Tells what the next level would add: at the cap that is nothing.
    AmmoPerLevel = level < cap ? 1 : 0;
    return std::min(level, cap);
}

GunData::GunData() : WeaponData(EquipmentType::Gun) {
    if (Level == 0) Level = 1;
}

int32_t GunData::GetEquipCost() {
    return EquipCost = 0;
}
int32_t GunData::GetUpgradeCost() {
    return LinearCost(50, 15);
}
int32_t GunData::GetDamage() {
    return LinearDamage(10, 1);
}

int32_t GunData::GetAmmo() {
    const int32_t level = OwnedLevel();
    AmmoMultiplier = level - 1;
    AmmoPerLevel = 3;
    AmmoDefaultNumber = 30;
    if (level < 100) return 30 + 3 * (level - 1);
    // Past level 100 the step drops to 2 (continuous: 327 either way at 100) until the cap.
    AmmoPerLevel = 2;
    const int32_t v = 2 * level + 127;
    // Level 186 gives 499, one short of the cap, so the next level adds 1 instead of 2; level 187
    // would give 501 and is held at 500.
    if (v == MaxAmmo - 1) AmmoPerLevel = 1;
    if (v >= MaxAmmo) AmmoPerLevel = 0;
    return std::min(v, int32_t(MaxAmmo));
}

int32_t HydraData::GetEquipCost() {
    return EquipCost = 1000;
}
int32_t HydraData::GetUpgradeCost() {
    return LinearCost(500, 45);
}
int32_t HydraData::GetDamage() {
    return LinearDamage(100, 6);
}
int32_t HydraData::GetAmmo() {
    return CappedAmmo(MaxAmmo);
}

int32_t HellFireData::GetEquipCost() {
    return EquipCost = 10000;
}
int32_t HellFireData::GetUpgradeCost() {
    return LinearCost(3000, 1000);
}
int32_t HellFireData::GetDamage() {
    return LinearDamage(500, 50);
}
int32_t HellFireData::GetAmmo() {
    return CappedAmmo(MaxAmmo);
}

}  // namespace game
