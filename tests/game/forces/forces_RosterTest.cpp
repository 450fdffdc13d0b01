/*
 * Checks which units the factory gathers from its waves, in what order, and that the level's flags
 * can be read from it. A test sets up the units, waves and flags first and calls Wake afterwards,
 * since the factory takes them over at that moment. The roster test then compares lists by object
 * name, for the whole roster and for the narrower views of it.
 */
#include "forces_Fixture.h"

namespace game::testing {
namespace {

class RosterTest : public ForcesFixture {};

TEST_F(RosterTest, TheRosterHoldsEveryEnemyOfTheWavesAndWhatTheyCarry) {
    TestUnit* a = Unit("A", EntityType::Enemy);  // placed active: the factory hides it
    TestVehicle* v = Hidden<TestVehicle>("V");
    TestUnit* optional = Hidden("Optional", false);
    TestCarrier* truck = Hidden<TestCarrier>("Truck");
    TestUnit* s1 = Hidden("S1");
    TestUnit* s2 = Hidden("S2", false);
    truck->Soldiers = {s1, nullptr, s2, nullptr};  // transports come with empty places
    TestCarrier* friendlyTruck = Unit<TestCarrier>("FriendTruck", EntityType::Freind, {}, true, false);
    TestUnit* passenger = Hidden("Passenger");
    friendlyTruck->Soldiers = {passenger};
    TestVehicle* v2 = Hidden<TestVehicle>("V2");

    factory->ForceWaves = {Wave(ForceWaveType::TimeBased, {Entry(a), Entry(v), Entry(nullptr)}),
                           Wave(ForceWaveType::AllEnemiesDied, {Entry(optional), Entry(truck), Entry(friendlyTruck)}),
                           Wave(ForceWaveType::TimeBased, {Entry(v2)})};
    Wake();

    auto names = [](const std::vector<Ref<Entity>>& list) {
        std::vector<std::string> out;
        // An empty reference becomes a name of its own, so a stray null shows up as a plain
        // mismatch in the list.
        for (const auto& e : list) out.push_back(e ? e->gameObject()->Name() : "<none>");
        return out;
    };
    const std::vector<std::string> roster{"A", "V", "Optional", "Truck", "S1", "S2", "V2"};
    EXPECT_EQ(names(factory->AllEnemiesInLevel()), roster) << "a friend is skipped with its cargo";
    for (const auto& e : factory->AllEnemiesInLevel()) EXPECT_FALSE(Active(e.Get())) << e->gameObject()->Name();
    // Optional and S2 were created with false, so they are in the roster but not among the units
    // that have to die.
    EXPECT_EQ(names(factory->GetAllEnemiesInFactoryShouldKillThem()),
              (std::vector<std::string>{"A", "V", "Truck", "S1", "V2"}));
    EXPECT_EQ(names(registry->EnemiesShouldKill()), (std::vector<std::string>{"A", "V", "Truck", "S1", "V2"}));
    EXPECT_EQ(registry->totalEnemiesToKillCount(), 5);
    // V2 shares V's class and S1 shares A's, and neither appears again.
    EXPECT_EQ(names(factory->GetAllEnemiesDistinc()), (std::vector<std::string>{"A", "V", "Truck"}));

    factory->AddEnemylInLevel(passenger);
    EXPECT_EQ(factory->AllEnemiesInLevel().back().Get(), passenger);
    factory->AddEntityToReamingEntities(nullptr);
    EXPECT_EQ(factory->RemainingEntitiesInAllEnemiesDiedWave, 0);
}

TEST_F(RosterTest, LevelFlagsAreCopiedWhenTheFactoryWakes) {
    level->Edit()._isLevelTrainig = true;
    level->Edit()._isLevelHasWater = true;
    level->Edit().levelHasDynamicFriends = true;
    Wake();
    EXPECT_EQ(ForceFactory::Instance.Get(), factory);
    EXPECT_TRUE(factory->LevelIsTraining());
    EXPECT_TRUE(factory->LevelHasWater());
    EXPECT_TRUE(factory->LevelHasDynamicFriends());
    // Without level data the answer is false although it was true just before, so it depends on
    // levelData at the time of the call.
    factory->levelData = nullptr;
    EXPECT_FALSE(factory->LevelHasDynamicFriends());
}

}  // namespace
}  // namespace game::testing
