/*
 * Checks both ends of a Torpedo: arrival, which must end the battle without a frame's delay, and
 * being shot close to the friend, which costs the friend health.
 */
#include <gtest/gtest.h>

#include <vector>

#include "behaviour_Fixture.h"
#include "forces/Torpedo.h"

namespace game::testing {
namespace {

class TorpedoTest : public BehaviourFixture {};

TEST_F(TorpedoTest, ReachingTheFriendLosesTheBattleInTheSameFrame) {
    Protected();
    Wake();
    Play();
    std::vector<GameResult> ends;
    gm->OnEnd.Add([&](GameResult r) { ends.push_back(r); });
    float arrivedAt = -1.f;
    float endedAt = -1.f;
    gm->OnEnd.Add([&](GameResult) { endedAt = Time::time; });
    Spawn<Torpedo>("torpedo", EntityType::Enemy, {0, 0, 20}, Kind({}, 10.f), {{0, 0, 10}, {0, 0, 2}},
                   [&](Torpedo& u) { u.onReachLastPoint.Add([&] { arrivedAt = Time::time; }); });
    RunUntil(Time::time + 3.f);
    // Both times start at -1, so without this check a torpedo that never arrived would pass the
    // equality below.
    ASSERT_GT(arrivedAt, 0.f);
    EXPECT_EQ(ends, std::vector<GameResult>{GameResult::LooseFriendDie});
    // Time::time holds one value throughout a frame, so exact equality means the same frame.
    EXPECT_EQ(endedAt, arrivedAt);
}

TEST_F(TorpedoTest, ShotNearTheFriendItHurtsItWithItsFireDamage) {
    TestUnit* friendUnit = Protected();
    Wake();
    auto* torpedo =
        Spawn<Torpedo>("torpedo", EntityType::Enemy, {0, 0, 5}, Kind({0.1f, 3.f, 1.f, 0.2f, 30}, 1.f), {{0, 0, 0}});
    Frames(2);
    Kill(torpedo);
    EXPECT_FALSE(torpedo->hasDamagedTarget);
    Frames(2);
    // 100 less the 30 given in Kind.
    EXPECT_FLOAT_EQ(friendUnit->health->health, 70.f);
}

}  // namespace
}  // namespace game::testing
