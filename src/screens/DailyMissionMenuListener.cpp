#include "screens/DailyMissionMenuListener.h"

#include "features/DailyMission.h"
#include "screens/BuffPage.h"
#include "screens/MissionPage.h"
#include "screens/WeaponPage.h"

namespace game {

DailyMissionMenuListener::DailyMissionMenuListener() = default;
DailyMissionMenuListener::~DailyMissionMenuListener() = default;

void DailyMissionMenuListener::Awake() {
    if (wired_) return;
    wired_ = true;
    // The counter hears the daily reward's claims for as long as the menu is up.
    counter_ = std::make_unique<DailyMissionRunTimeMenu>();
    DailyMissionRunTimeMenu* c = counter_.get();
    if (WeaponPage* page = weaponPage.Get())
        for (const Ref<WeaponSlot>& r : page->weaponSlots)
            if (WeaponSlot* slot = r.Get()) {
                slot->onUpgrade.Add([c](EquipmentType t) { c->OnWeaponUpgraded(t); }, this);
                slot->onUnlockSlot.Add([c](EquipmentType t) { c->OnWeaponUnlocked(t); }, this);
            }
    if (BuffPage* page = buffPage.Get()) {
        page->onSlotUnlocked.Add([c](EquipmentType t) { c->OnSlotUnlocked(t); }, this);
        page->onCardPlaced.Add([c] { c->OnCardPlaced(); }, this);
    }
    if (MissionPage* page = missionPage.Get()) page->onStartMission.Add([c] { c->OnMissionStarted(); }, this);
}

void DailyMissionMenuListener::Start() {
    // A new day's list is in place before anything of the day is counted.
    DailyMissionLogic::Instance().RefreshData();
}

void DailyMissionMenuListener::Reflect(Fields& f) {
    f("weaponPage", weaponPage);
    f("buffPage", buffPage);
    f("missionPage", missionPage);
}

}  // namespace game
