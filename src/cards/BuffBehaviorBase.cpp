/*
 * Binds a buff behaviour to its card record and battle equipment, and keeps the list of behaviour
 * names. Initialize copies the equipment and hooks the battle's three events to the virtual
 * Validate, Fire and FireHit, whose overrides reach the drone and weapons through accessors that
 * return null without equipment. Lookups by class name run RegisterBuffBehaviors first, so the
 * class factory and the name list are filled before they are read.
 */
#include "cards/BuffBehaviorBase.h"

#include "cards/CardEvents.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "engine/assets/ClassRegistry.h"
#include "weapons/Drone.h"
#include "weapons/Weapon.h"

namespace game {
namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void BuffBehaviorBase::Initialize(const CardData* _cardData, const BuffEquipmentData* _equipmentData) {
    cardData = _cardData;
    hasEquipment = _equipmentData != nullptr;
    if (_equipmentData) equipmentData = *_equipmentData;
    // Display copies have no equipment, so their actions never run.
    if (!hasEquipment) return;
    // The handlers hold this object's address, so it must not move afterwards. A second call with
    // equipment would hook them again and every event would act twice.
    onValidate.Add([this] { Validate(); });
    onFire.Add([this] { Fire(); });
    onFireHit.Add([this](const DamageInfo& hit) { FireHit(hit); });
}

Drone* BuffBehaviorBase::DroneRef() const {
    return hasEquipment ? equipmentData.Drone.Get() : nullptr;
}
Weapon* BuffBehaviorBase::Gun() const {
    return hasEquipment ? equipmentData.Gun.Get() : nullptr;
}
Weapon* BuffBehaviorBase::Hydra() const {
    return hasEquipment ? equipmentData.Hydra.Get() : nullptr;
}
Weapon* BuffBehaviorBase::Hellfire() const {
    return hasEquipment ? equipmentData.Hellfire.Get() : nullptr;
}

Entity* BuffBehaviorBase::FriendlyUnit() {
    const EntityManager* registry = EntityManager::Instance.Get();
    if (!registry) return nullptr;
    const auto& friends = registry->Friends();
    return friends.empty() ? nullptr : friends.front().Get();
}

// With ratio 3 the index runs 0, 1, 2, 3, 1, 2, 3: events 1, 4 and 7 are marked. After a later
// mark it restarts at 1, not 0, because 0 is marked too and would put two marks in a row. A ratio
// of 0 marks only the first event, and the test before the modulo avoids dividing by zero.
bool BuffBehaviorBase::CountEvent(int ratio, int& index) {
    const bool multiple = ratio > 0 && index % ratio == 0;
    const bool marked = index == 0 || multiple;
    index = index != 0 && multiple ? 1 : index + 1;
    return marked;
}

void BuffBehaviorBase::RefundRound(Weapon& w) {
    w.Ammo += 1;
    w.UpdateWeaponAmmoText();
}

int BuffBehaviorBase::Roll() {
    return Random::Range(0, 100);
}

std::string Plus(int v) {
    return "+" + std::to_string(v);
}
std::string PercentFirst(int v) {
    return "%" + std::to_string(v);
}
std::string PercentLast(int v) {
    return std::to_string(v) + "%";
}
std::string MinusPercent(int v) {
    return "-" + std::to_string(v) + "%";
}
std::string OneIn(int v) {
    return "1 از " + std::to_string(v);
}

std::unique_ptr<BuffBehaviorBase> MakeBuffBehavior(std::string_view className) {
    RegisterBuffBehaviors();
    return engine::ClassFactory<BuffBehaviorBase>::Create(className);
}

bool HasBuffBehavior(std::string_view className) {
    RegisterBuffBehaviors();
    return engine::ClassFactory<BuffBehaviorBase>::Has(className);
}

const std::vector<std::string>& BuffBehaviorNames() {
    RegisterBuffBehaviors();
    return Names();
}

namespace detail {
void AddBuffName(std::string_view name) {
    Names().emplace_back(name);
}
}  // namespace detail

}  // namespace game
