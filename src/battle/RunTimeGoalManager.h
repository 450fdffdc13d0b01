#pragma once
// Measures the level's open goals during a battle and writes their progress into the
// profile's level record. Only the three lowest-numbered goals not yet rewarded are open, and
// while three complete goals wait for their reward nothing progresses.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Common.h"
#include "core/BattleEvents.h"
#include "profile/Level.h"

namespace game {

class Entity;
class ForceFactory;
class LevelData;
struct Goal;

class RunTimeGoalManager : public KillTally {
public:
    static inline Ref<RunTimeGoalManager> Instance;

    // What one explosion's kills stand for.
    struct DestroyedEnemy {
        int32_t count = 0;
        Ref<Entity> type;  // represents the unit kind; none for the record of all kills
        std::optional<WeaponType> usedWeaponToDestroy;
        bool isSingleShot = false;  // several kills made together by this one explosion
    };

    struct OpenGoal {
        GoalData* data = nullptr;
        const Goal* goal = nullptr;  // null when the level defines no goal with that Order
    };
    struct OpenGoalList {
        std::array<OpenGoal, Level::OpenGoalsCount> items{};
        int count = 0;
        const OpenGoal* begin() const { return items.data(); }
        const OpenGoal* end() const { return items.data() + count; }
    };

    Ref<ForceFactory> forceFactory;  // the scene's, taken at start; its levelData is this battle's level

    // The entities one explosion killed, and the weapon that caused it (the damage model calls
    // this for weapon and support explosions only).
    void OnEnemyDead(std::span<Entity* const> enemyType, WeaponType EnemyDestroyedByWeapon) override;

    // The open goals of this battle's level, lowest Order first; empty without a level record.
    OpenGoalList GetOpenGoals() const;
    // The kill records OnEnemyDead built for the last explosion.
    const std::vector<DestroyedEnemy>& LastDestroyedEnemies() const { return destroyed_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "RunTimeGoalManager"; }

private:
    void OnBattleEnd(GameResult result);
    void OnObjectivePercentage(int32_t percentage);
    void CheckPercentageGoals(GoalType goalType, int32_t FriendRemainedHealth, int32_t MissionObjectivePercentage);
    void BuildDestroyedEnemies(std::span<Entity* const> killed, WeaponType weapon);
    Level* CurrentLevelRecord() const;
    const LevelData* CurrentLevelData() const;
    static void ShowGoalComplete(const Level& record);

    std::vector<DestroyedEnemy> destroyed_;  // reused from explosion to explosion
};

}  // namespace game
