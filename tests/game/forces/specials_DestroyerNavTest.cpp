/*
 * Covers the three ways a DestroyerNav's trip can end: it completes the course and loses the
 * battle, it is killed and sinks, or it hits a bridge and wrecks it. Each test builds its own ship
 * and steps the world past the event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "behaviour_Fixture.h"
#include "engine/physics/BoxCollider.h"
#include "forces/DestroyableBridge.h"
#include "forces/DestroyerNav.h"

namespace game::testing {
namespace {

class DestroyerNavTest : public BehaviourFixture {};

TEST_F(DestroyerNavTest, EndOfCourseLosesTheBattleOnce) {
    Protected();
    Wake();
    Play();
    std::vector<GameResult> ends;
    gm->OnEnd.Add([&](GameResult r) { ends.push_back(r); });
    Spawn<DestroyerNav>("destroyer", EntityType::Enemy, {0, 0, 30}, Kind({}, 10.f), {{0, 0, 20}, {0, 0, 10}});
    RunUntil(Time::time + 3.f);
    // Comparing the whole list also catches a repeat: the run goes on after arrival, and a second
    // loss would make it two entries long.
    EXPECT_EQ(ends, std::vector<GameResult>{GameResult::LooseFriendDie});
}

TEST_F(DestroyerNavTest, DestroyedItSinksToTheBottomThenGoes) {
    Protected();
    Wake();
    auto* ship =
        Spawn<DestroyerNav>("destroyer", EntityType::Enemy, {0, 0, 30}, Kind({}, 1.f), {{0, 0, 20}, {0, 0, 10}});
    Frames(2);
    EXPECT_FALSE(ship->DestoyObjectOnDie);
    Ref<GameObject> go(ship->gameObject());
    Kill(ship);
    ship->Die();  // a second call changes nothing
    // At 7.5 seconds after the kill the ship must still exist, deeper than 25 units; one second
    // later it must be gone.
    RunUntil(Time::time + 7.5f);
    ASSERT_TRUE(go.Get());
    EXPECT_LT(go->transform().Position().y, -25.f);
    RunUntil(Time::time + 1.f);
    EXPECT_FALSE(go.Get());
}

TEST_F(DestroyerNavTest, RunningIntoABridgeWrecksIt) {
    Protected();
    Wake();
    auto* ship = Spawn<DestroyerNav>("destroyer", EntityType::Enemy, {0, 0, 30}, Kind({}, 1.f), {{0, 0, 20}});
    GameObject* bridge = GameObject::Create("bridge");
    auto* bridgeHit = bridge->AddComponent<engine::BoxCollider>();
    bridge->AddComponent<DestroyableBridge>();
    Ref<GameObject> bridgeRef(bridge);
    auto* rockHit = GameObject::Create("rock")->AddComponent<engine::BoxCollider>();
    Log::BeginCapture();
    // The trigger is called by hand, so nothing has to overlap. The rock goes first because
    // captured lines stay in the log: after the bridge, the message would be found either way.
    ship->OnTriggerEnter(*rockHit);
    EXPECT_FALSE(Log::Contains("Bridge Boom!"));
    ship->OnTriggerEnter(*bridgeHit);
    EXPECT_TRUE(Log::Contains("Bridge Boom!"));
    Log::EndCapture();
    Frames(2);
    EXPECT_FALSE(bridgeRef.Get());  // a bridge without pieces goes whole
}

}  // namespace
}  // namespace game::testing
