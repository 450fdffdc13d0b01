/*
 * Passes a mission's order, progress and reward flag to a Fields visitor.
 */
#include "profile/DailyMissionData.h"

namespace game {

void DailyMissionData::Reflect(Fields& f) {
    f("Order", Order);
    f("Progress", Progress);
    f("hasRewarded", hasRewarded);
}

}  // namespace game
