#pragma once
// One goal definition of a level, authored in the level's data.

#include <cstdint>
#include <optional>

#include "Common.h"

namespace game {

class EntityForceData;

struct Goal {
    int32_t Order = 0;  // 1 to 10; links the goal to the GoalData with the same Order
    GoalType goalType = GoalType::None;
    int32_t FriendlyRemainingHealth = 0;     // percent that counts as full success
    int32_t MissionObjectivePercentage = 0;  // percent that counts as full success
    int32_t AmountToDestroy = 1;
    bool SingleShotCondition = false;
    int32_t SingleShotRepeatCount = 1;          // shown in the description only
    AssetRef<EntityForceData> entityForceData;  // none: any kind counts
    WeaponType weaponType = WeaponType::None;   // None: any weapon counts

    bool IsFriendlyRemainingHealth() const { return goalType == GoalType::FriendlyRemainingHealth; }
    bool IsMissionObjectivePercentage() const { return goalType == GoalType::MissionObjectivePercentage; }
    bool IsEnemyDestruction() const { return goalType == GoalType::EnemyDestruction; }

    // The percent that counts as full success for a percentage goal; 0 for other goals.
    int32_t PercentageThreshold() const;
    // Whether kills of this kind count. A goal that names a kind never counts an unknown one.
    bool CountsKind(const EntityForceData* kind) const;
    // Whether kills by this weapon count; a goal naming a weapon never counts an unknown one.
    bool CountsWeapon(std::optional<WeaponType> weapon) const;

    void Reflect(Fields& f);
};

}  // namespace game
