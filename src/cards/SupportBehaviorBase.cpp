/*
 * Connects a support's two events to its virtual handlers and does their common bookkeeping. Use
 * records the card with the equipment manager, and Hit marks the support done before passing the
 * damage result on to that manager.
 */
#include "cards/SupportBehaviorBase.h"

#include <algorithm>

#include "services/VibrateManager.h"
#include "weapons/EquipmentManager.h"

namespace game {

void SupportBehaviorBase::Awake() {
    // The handlers are virtual, so an override runs from the same subscription.
    onUse.Add([this] { Use(); }, this);
    onHit.Add([this](const DamageInfo& r) { Hit(r); }, this);
}

void SupportBehaviorBase::Use() {
    isUsed = true;
    if (VibrateManager* v = VibrateManager::instance.Get()) v->Vibrate(kVibrateMilliseconds, kVibrateAmplitude);
    EquipmentManager* manager = EquipmentManager::Instance.Get();
    if (!manager || !cardData) return;
    auto& used = manager->usedSupports;
    // Records are compared by ID, so two copies of one card make a single entry.
    const bool listed =
        std::any_of(used.begin(), used.end(), [this](const CardData& c) { return c.ID == cardData->ID; });
    if (!listed) used.push_back(*cardData);
}

void SupportBehaviorBase::Hit(const DamageInfo& resault) {
    isDone = true;
    if (EquipmentManager* manager = EquipmentManager::Instance.Get()) manager->ShotHittedEvent(resault);
}

}  // namespace game
