/*
 * Drives a MovableFriend along its path by direct calls and by scene events. Both tests wait long
 * enough for a walk to finish, then compare the path index and the position with the point
 * ordered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "behaviour_Fixture.h"
#include "engine/assets/SceneEvent.h"
#include "forces/MovableFriend.h"

namespace game::testing {
namespace {

class MovableFriendTest : public BehaviourFixture {};

TEST_F(MovableFriendTest, WalksOnlyWhenToldAndStopsAtItsLastPoint) {
    Protected();
    Wake();
    const std::vector<Vec3> path = {{0, 0, 5}, {5, 0, 5}, {5, 0, 10}, {0, 0, 10}};
    auto* unit = Spawn<MovableFriend>("friend", EntityType::Freind, {0, 0, 0}, Kind({}, 10.f), path);
    Frames(30);
    // -1 means no point has been reached yet; thirty frames without an order must leave it so.
    EXPECT_EQ(unit->CurrentPathIndex, -1);
    EXPECT_LT(math::Distance(unit->transform().Position(), Vec3(0.f)), 0.001f);

    // MoveToIndex takes an absolute index and the unit passes the points before it, here 15 units
    // of walking.
    unit->MoveToIndex(2);
    RunUntil(Time::time + 3.f);
    EXPECT_EQ(unit->CurrentPathIndex, 2);
    EXPECT_LT(math::Distance(unit->transform().Position(), path[2]), 0.01f);

    // Move is relative to where the unit stands: from index 2, one step leads to index 3.
    unit->Move(1);
    RunUntil(Time::time + 2.f);
    EXPECT_EQ(unit->CurrentPathIndex, 3);
    EXPECT_LT(math::Distance(unit->transform().Position(), path[3]), 0.01f);

    // Past the last point: ignored.
    unit->Move(1);
    RunUntil(Time::time + 2.f);
    EXPECT_EQ(unit->CurrentPathIndex, 3);
    // TargetIndex still advances to 4 although the path ends at index 3, so it cannot be used as a
    // path index without a range check.
    EXPECT_EQ(unit->TargetIndex, 4);
    EXPECT_LT(math::Distance(unit->transform().Position(), path[3]), 0.01f);
}

// Levels drive the convoy only through scene events, so the calls must reach it by name.
TEST_F(MovableFriendTest, SceneEventsMoveItByName) {
    Protected();
    Wake();
    const std::vector<Vec3> path = {{0, 0, 4}, {4, 0, 4}, {4, 0, 8}};
    auto* unit = Spawn<MovableFriend>("friend", EntityType::Freind, {0, 0, 0}, Kind({}, 10.f), path);
    // Component and method are plain strings here, so renaming either in the class breaks level
    // events without a compile error; Invoke's result is what reveals it.
    auto call = [&](const char* method, int64_t n) {
        engine::SceneEvent e;
        e.target = unit->gameObject();
        e.component = "MovableFriend";
        e.method = method;
        e.argument = engine::Scalar::Of(n);
        return e.Invoke();
    };
    Frames(2);
    ASSERT_TRUE(call("MoveToIndex", 1));
    RunUntil(Time::time + 2.f);
    EXPECT_EQ(unit->CurrentPathIndex, 1);
    EXPECT_LT(math::Distance(unit->transform().Position(), path[1]), 0.01f);

    ASSERT_TRUE(call("Move", 1));
    RunUntil(Time::time + 2.f);
    EXPECT_EQ(unit->CurrentPathIndex, 2);
    EXPECT_LT(math::Distance(unit->transform().Position(), path[2]), 0.01f);
}

}  // namespace
}  // namespace game::testing
