/*
 * Checks how a FuelTruck hurts the protected friend: by ramming at the end of its course, or by
 * its explosion when it is shot on the way. Health left on the friend, which starts at 100, tells
 * the cases apart.
 */
#include <gtest/gtest.h>

#include "behaviour_Fixture.h"
#include "forces/FuelTruck.h"

namespace game::testing {
namespace {

class FuelTruckTest : public BehaviourFixture {
protected:
    FuelTruck* Truck(Vec3 lastPoint) {
        return Spawn<FuelTruck>("fuel", EntityType::Enemy, {0, 0, 30}, Kind({0.1f, 3.f, 1.f, 0.2f, 20}, 10.f),
                                {{0, 0, 20}, lastPoint});
    }
};

TEST_F(FuelTruckTest, RammingHurtsTheFriendTwiceButItsBlastSparesFriends) {
    TestUnit* friendUnit = Protected();
    Wake();
    std::vector<float>& hits = RecordHits(friendUnit);
    const Ref<FuelTruck> truck(Truck({0, 0, 4}));
    RunUntil(Time::time + 4.f);
    EXPECT_FALSE(truck) << "it blows up on arrival";
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], hits[1]);  // both at arrival
    // Two hits of 20 take 100 down to 60; a blast that also reached the friend would leave less.
    EXPECT_FLOAT_EQ(friendUnit->health->health, 60.f);
    EXPECT_EQ(registry->KilledEnemies().size(), 1u);  // still a kill
}

TEST_F(FuelTruckTest, ShotOnTheWayItHurtsTheFriendOnlyFromNearby) {
    struct Case {
        const char* name;
        Vec3 shotAt;  // the last point; it is shot there before arriving
        float health;
    };
    const Case cases[] = {{"far", {0, 0, 20}, 100.f}, {"within 6 units", {0, 0, 5}, 80.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the world SetUp made; each later one needs a new world with an
        // unhurt friend.
        if (&c != cases) Fresh();
        TestUnit* friendUnit = Protected();
        Wake();
        // Spawned at shotAt and killed two frames later, before it gets to the friend at the
        // origin. From 5 units one hit of 20 leaves 80; from 20 units nothing is lost.
        FuelTruck* truck =
            Spawn<FuelTruck>("fuel", EntityType::Enemy, c.shotAt, Kind({0.1f, 3.f, 1.f, 0.2f, 20}, 1.f), {{0, 0, 0}});
        Frames(2);
        Kill(truck);
        EXPECT_FALSE(truck->hasDamagedTarget);
        Frames(2);
        EXPECT_FLOAT_EQ(friendUnit->health->health, c.health);
    }
}

}  // namespace
}  // namespace game::testing
