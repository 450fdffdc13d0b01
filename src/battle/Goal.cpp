/*
 * Binds a goal's members to their content keys; thresholds for every goal type are listed, and
 * goalType decides which one the content rules check.
 */
#include "battle/Goal.h"

namespace game {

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
