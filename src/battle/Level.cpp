/*
 * Builds a level's blank progress record and binds its fields to their stored names; Order starts
 * at 1, so Goals[0] holds Order 1.
 */
#include "battle/Level.h"

namespace game {

void GoalData::Reflect(Fields& f) {
    f("Order", Order);
    f("Progress", Progress);
    f("hasRewarded", hasRewarded);
}

Level::Level() {
    Goals.reserve(GoalCount);
    for (int32_t order = 1; order <= GoalCount; ++order) Goals.push_back(GoalData{order, 0.f, false});
}

void Level::Reflect(Fields& f) {
    f("CompletionPercentage", CompletionPercentage);
    f("Goals", Goals);
    f("hasFinalRewardReceived", hasFinalRewardReceived);
}

}  // namespace game
