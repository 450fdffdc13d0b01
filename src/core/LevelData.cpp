#include "core/LevelData.h"

namespace game {

const Goal* LevelData::GetGoal(int32_t order) const {
    for (const Goal& g : data_._Goals)
        if (g.Order == order) return &g;
    return nullptr;
}

void LevelData::Reflect(Fields& f) {
    f("_LevelNumber", data_._LevelNumber);
    f("_LevelName", data_._LevelName);
    f("_LevelHasDynamicFriends", data_._LevelHasDynamicFriends);
    f("_isLevelTrainig", data_._isLevelTrainig);
    f("_isLevelHasWater", data_._isLevelHasWater);
    f("_InitializationDelay", data_._InitializationDelay);
    f("_LevelPreviewLevel", data_._LevelPreviewLevel);
    f("_Goals", data_._Goals);
    f("_PosOffset", data_._PosOffset);
    f("_RotateOffset", data_._RotateOffset);
}

}  // namespace game
