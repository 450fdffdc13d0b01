/*
 * Prepares the world for goal tests and offers short ways to define goals, feed kills to the goal
 * manager and read the outcome. A test usually calls SetGoals with goals from Kills or Percentage,
 * reports deaths through Explode, then looks at Record or PopupTexts.
 */
#pragma once
// The small battle of the forces tests plus the goal manager, a pop-up host that records what
// it shows, a level-1 progress record and two unit kinds ("Tank", "Soldier") in the asset
// database for goals to name.

#include <string>
#include <vector>

#include "Boot.h"
#include "battle/RunTimeGoalManager.h"
#include "core/Goal.h"
#include "engine/assets/AssetDatabase.h"
#include "forces_Fixture.h"
#include "profile/Level.h"
#include "screens/PopUpManager.h"

namespace game::testing {

class GoalsFixture : public ForcesFixture {
protected:
    void SetUp() override {
        ForcesFixture::SetUp();
        // The JSON below names its types as strings, so the classes are registered before it is
        // added.
        RegisterGameClasses();
        engine::AssetDatabase::Clear();
        ASSERT_TRUE(engine::AssetDatabase::AddFile("data/test/kinds.json", R"({"assets": [
            {"address": "Tank", "type": "EntityForceData", "fields": {"_Name": "Tank"}},
            {"address": "Soldier", "type": "EntityForceData", "fields": {"_Name": "Soldier"}}]})"))
            << engine::ToString(engine::AssetDatabase::Problems());
        tank = engine::AssetDatabase::Get<EntityForceData>("Tank");
        soldier = engine::AssetDatabase::Get<EntityForceData>("Soldier");
        // Levels[0] is the record of level 1; Record depends on it being there.
        player->Levels.resize(1);
        popups = GameObject::Create("PopUpManager")->AddComponent<PopUpManager>();
        goals = GameObject::Create("RunTimeGoalManager")->AddComponent<RunTimeGoalManager>();
    }
    // The database is shared, so the test kinds are removed for whatever runs next; `tank` and
    // `soldier` must not be used after this.
    void TearDown() override {
        engine::AssetDatabase::Clear();
        ForcesFixture::TearDown();
    }

    static Goal Kills(int32_t order, int32_t amount, std::string kind = {}, WeaponType weapon = WeaponType::None,
                      bool singleShot = false) {
        Goal g;
        g.Order = order;
        g.goalType = GoalType::EnemyDestruction;
        g.AmountToDestroy = amount;
        g.entityForceData.address = std::move(kind);
        g.weaponType = weapon;
        g.SingleShotCondition = singleShot;
        return g;
    }
    // The threshold goes to one of two fields: FriendlyRemainingHealth for the goal type of that
    // name, MissionObjectivePercentage for any other type.
    static Goal Percentage(int32_t order, GoalType type, int32_t threshold) {
        Goal g;
        g.Order = order;
        g.goalType = type;
        (type == GoalType::FriendlyRemainingHealth ? g.FriendlyRemainingHealth : g.MissionObjectivePercentage) =
            threshold;
        return g;
    }
    // Orders 1..10; the ones not given are never measured.
    void SetGoals(std::vector<Goal> defined) {
        // Replaces the whole list, so a second call drops the earlier goals. With orders 2 and 5
        // given, the loop adds eight placeholders that hold nothing but their order.
        std::vector<Goal>& list = level->Edit().goals;
        list = std::move(defined);
        for (int32_t order = 1; order <= Level::GoalCount; ++order)
            if (!level->GetGoal(order)) list.push_back(Goal{.Order = order});
    }
    // Dereferences without a check: the order must be one the level record has.
    GoalData& Record(int32_t order) { return *player->Levels[0].GetGoal(order); }

    // A killed unit of that kind, as the damage model hands it over.
    Entity* Dead(EntityForceData* kind) {
        // The unit is in fact alive with full health; only the goal manager is told that it died,
        // so the registry sees no kill.
        TestUnit* u = Unit("Killed", EntityType::Enemy);
        u->entityForceData = kind;
        return u;
    }
    // All the units go into a single OnEnemyDead call, as the victims of one shot. Kills by
    // separate shots need separate calls.
    void Explode(WeaponType weapon, std::vector<EntityForceData*> kinds) {
        std::vector<Entity*> killed;
        for (EntityForceData* k : kinds) killed.push_back(Dead(k));
        goals->OnEnemyDead(killed, weapon);
    }
    std::vector<std::string> PopupTexts() const {
        std::vector<std::string> out;
        for (const auto& p : popups->GoalPopups()) out.push_back(p.message);
        return out;
    }

    EntityForceData* tank = nullptr;
    EntityForceData* soldier = nullptr;
    PopUpManager* popups = nullptr;
    RunTimeGoalManager* goals = nullptr;
};

}  // namespace game::testing
