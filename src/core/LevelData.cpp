/*
 * Finds a level's goals by Order and ties the record's fields to their content names.
 */
#include "core/LevelData.h"

namespace game {

// With a duplicate Order the earliest entry wins. The pointer leads into the goals vector, so
// changing that list through Edit() can invalidate it.
const Goal* LevelData::GetGoal(int32_t order) const {
    for (const Goal& g : data_.goals)
        if (g.Order == order) return &g;
    return nullptr;
}

void LevelData::Reflect(Fields& f) {
    f("_LevelNumber", data_.levelNumber, engine::Within(1, 10000));
    f("_LevelName", data_.levelName);
    f("_LevelHasDynamicFriends", data_.levelHasDynamicFriends);
    f("_isLevelTrainig", data_._isLevelTrainig);
    f("_isLevelHasWater", data_._isLevelHasWater);
    f("_InitializationDelay", data_.initializationDelay, engine::Within(0, 600));
    f("_LevelPreviewLevel", data_.levelPreviewLevel);
    f("_Goals", data_.goals);
    f("_PosOffset", data_.posOffset);
    f("_RotateOffset", data_.rotateOffset);
}

}  // namespace game
