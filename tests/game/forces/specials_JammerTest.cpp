#include <gtest/gtest.h>

#include "behaviour_Fixture.h"
#include "forces/Jammer.h"
#include "weapons/JammerEffect.h"

namespace game::testing {
namespace {

class JammerTest : public BehaviourFixture {};

TEST_F(JammerTest, JammingLastsUntilEveryJammerThatStartedItHasDied) {
    Protected();
    Wake();
    auto* effect = GameObject::Create("JammerEffect")->AddComponent<JammerEffect>();
    const std::vector<Vec3> path = {{0, 0, 5}, {0, 0, 10}, {0, 0, 15}};
    // The firing point is the second-to-last: 10 units away.
    auto* a = Spawn<Jammer>("a", EntityType::Enemy, {0, 0, 0}, Kind({}, 10.f), path);
    auto* b = Spawn<Jammer>("b", EntityType::Enemy, {0, 0, 0}, Kind({}, 10.f), path);
    auto* slow = Spawn<Jammer>("slow", EntityType::Enemy, {0, 0, 0}, Kind({}, 0.5f), path);
    RunUntil(Time::time + 0.5f);
    EXPECT_FALSE(effect->isActive);
    RunUntil(Time::time + 1.5f);
    ASSERT_TRUE(a->IsJamming());
    ASSERT_TRUE(b->IsJamming());
    EXPECT_FALSE(slow->IsJamming());
    EXPECT_TRUE(effect->isActive);
    EXPECT_EQ(effect->jammersCount, 2);

    // Dying before its firing point leaves the count alone.
    Kill(slow);
    Frames(2);
    EXPECT_EQ(effect->jammersCount, 2);
    Kill(a);
    // A second death call (the object lives to the end of the frame) must not release twice.
    a->Die();
    Frames(2);
    EXPECT_TRUE(effect->isActive);
    EXPECT_EQ(effect->jammersCount, 1);
    Kill(b);
    Frames(2);
    EXPECT_FALSE(effect->isActive);
    EXPECT_EQ(effect->jammersCount, 0);
}

}  // namespace
}  // namespace game::testing
