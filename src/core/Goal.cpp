/*
 * Decides which percentage is full success for a goal and whether a kill's kind and weapon count.
 * The two filters are independent, so a caller that wants both must ask both.
 */
#include "core/Goal.h"

#include "core/EntityForceData.h"

namespace game {

int32_t Goal::PercentageThreshold() const {
    switch (goalType) {
        case GoalType::FriendlyRemainingHealth:
            return FriendlyRemainingHealth;
        case GoalType::MissionObjectivePercentage:
            return MissionObjectivePercentage;
        default:
            return 0;
    }
}

bool Goal::CountsKind(const EntityForceData* kind) const {
    // Named by address: an address that does not resolve still names a kind, so it counts nothing.
    if (entityForceData.address.empty()) return true;
    // The null test comes first, so an unknown kind cannot equal a reference that resolved to
    // nothing.
    return kind && kind == entityForceData.Get();
}

bool Goal::CountsWeapon(std::optional<WeaponType> weapon) const {
    // An empty optional never equals a value, so an unknown weapon passes only when the goal names
    // none.
    return weaponType == WeaponType::None || weapon == weaponType;
}

void Goal::Reflect(Fields& f) {
    f("Order", Order);
    f("goalType", goalType);
    f("FriendlyRemainingHealth", FriendlyRemainingHealth);
    f("MissionObjectivePercentage", MissionObjectivePercentage);
    f("AmountToDestroy", AmountToDestroy);
    f("SingleShotCondition", SingleShotCondition);
    f("SingleShotRepeatCount", SingleShotRepeatCount);
    f("entityForceData", entityForceData);
    f("weaponType", weaponType);
}

}  // namespace game
