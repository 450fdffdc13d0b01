#include "profile/EquipmentData.h"

namespace game {

EquipmentData::EquipmentData(EquipmentType t, bool upgradable, size_t slotCount)
    : Slots(slotCount), isUpgradable(upgradable), type(t) {}

void EquipmentData::Reflect(Fields& f) {
    f("Slots", Slots);
    f("isUpgradable", isUpgradable);
    f("type", type);
}

void WeaponData::Reflect(Fields& f) {
    EquipmentData::Reflect(f);
    f("Level", Level);
}

}  // namespace game
