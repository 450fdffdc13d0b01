#pragma once
// One enemy killed in this battle, as the result screen and the goals need it.

#include "Common.h"

namespace game {

class EntityForceData;

struct KilledEnemyData {
    Ref<EntityForceData> entityForceData;  // none for kinds without force data
    bool isNecessaryToKill = false;        // as it was at the enemy's death
};

}  // namespace game
