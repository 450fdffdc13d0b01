/*
 * Loads a TroopTruck with soldiers, drives it to its last point and times how they get out, then
 * destroys a half-unloaded truck to see who dies with it. Soldiers start as inactive objects, and
 * becoming active is what counts as having got out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "behaviour_Fixture.h"
#include "forces/ForceFactory.h"
#include "forces/Soldier.h"
#include "forces/TroopTruck.h"

namespace game::testing {
namespace {

class TroopTruckTest : public BehaviourFixture {
protected:
    Soldier* Aboard() {
        GameObject* go = GameObject::Create("soldier");
        // Stays inactive after setup: the truck is expected to activate it when its turn comes.
        go->SetActive(false);
        go->AddComponent<Health>()->health = 10.f;
        auto* s = go->AddComponent<Soldier>();
        s->Type = EntityType::Enemy;
        s->entityForceData = Kind();
        return s;
    }
    // Twelve soldiers spread over the twenty places, with empty places between them.
    TroopTruck* Truck(std::vector<Soldier*>& soldiers, float& arrivedAt) {
        // Filled before Spawn, because the setup hook reads this vector through a reference.
        for (int i = 0; i < 12; ++i) soldiers.push_back(Aboard());
        return Spawn<TroopTruck>("truck", EntityType::Enemy, {0, 0, 0}, Kind({}, 10.f), {{0, 0, 10}, {0, 0, 20}},
                                 [&](TroopTruck& u) {
                                     // Leaves every fourth place empty: soldiers 0, 1, 2 take
                                     // places 0, 1, 2, soldier 3 takes 4 and soldier 11 takes 14.
                                     // Places 3, 7, 11 and 15 to 19 stay empty.
                                     for (size_t i = 0; i < soldiers.size(); ++i) u.Soldiers[i + i / 3] = soldiers[i];
                                     u.onReachLastPoint.Add([&] { arrivedAt = Time::time; });
                                 });
    }
};

TEST_F(TroopTruckTest, UnloadsInGroupsOfFiveSkippingEmptyPlaces) {
    Protected();
    Wake();
    std::vector<Soldier*> soldiers;
    float arrivedAt = -1.f;
    TroopTruck* truck = Truck(soldiers, arrivedAt);
    std::vector<Entity*> carried;
    truck->CarriedUnits(carried);
    // Counts places, not soldiers, so whoever reads the list must expect empty entries.
    EXPECT_EQ(carried.size(), 20u);

    while (arrivedAt < 0.f && Time::time < 10.f) Frames(1);
    ASSERT_GT(arrivedAt, 0.f);
    std::vector<float> at(soldiers.size(), -1.f);
    while (Time::time < arrivedAt + 27.f) {
        Frames(1);
        for (size_t i = 0; i < soldiers.size(); ++i)
            if (at[i] < 0.f && Active(soldiers[i])) at[i] = Time::time - arrivedAt;
    }
    // Half a second between soldiers, ten seconds between groups: 2.5 to 12.5 and 14.5 to 24.5.
    // Soldier 3 follows soldier 2 by the usual half second, so the empty place between them costs
    // no time.
    const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 12.5f, 13.0f, 13.5f, 14.0f, 14.5f, 24.5f, 25.0f};
    for (size_t i = 0; i < soldiers.size(); ++i) EXPECT_NEAR(at[i], expected[i], 0.05f) << "soldier " << i;
    EXPECT_EQ(ForceFactory::Instance->RemainingEntitiesInAllEnemiesDiedWave, 12);
    EXPECT_EQ(ForceFactory::Instance->AllEnemiesInLevel().size(), 12u);
}

TEST_F(TroopTruckTest, SoldiersAboardDieWithTheTruckSilently) {
    Protected();
    Wake();
    std::vector<Soldier*> soldiers;
    float arrivedAt = -1.f;
    TroopTruck* truck = Truck(soldiers, arrivedAt);
    while (arrivedAt < 0.f && Time::time < 10.f) Frames(1);
    // Two soldiers are down when the truck is destroyed.
    RunUntil(arrivedAt + 1.2f);
    // At 1.2 seconds the soldiers due at 0.5 and 1.0 are out and the one due at 1.5 is not.
    ASSERT_TRUE(Active(soldiers[1]));
    ASSERT_FALSE(Active(soldiers[2]));
    Kill(truck);
    // Read before the end of the frame: the dead go with it.
    EXPECT_TRUE(soldiers[0]->UseDieObject);
    for (size_t i = 2; i < soldiers.size(); ++i) EXPECT_FALSE(soldiers[i]->UseDieObject) << "soldier " << i;
    Frames(2);
    EXPECT_EQ(registry->KilledEnemies().size(), 11u);  // the truck and the ten aboard
}

}  // namespace
}  // namespace game::testing
