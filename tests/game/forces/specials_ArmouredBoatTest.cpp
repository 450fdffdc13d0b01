/*
 * Runs one scenario for two boat types: ArmouredBoat in the first pass of the loop and Digny, in a
 * fresh world, in the second. A shared hook gives each boat an effects child with wake particles.
 * The boat then finishes its course, is killed and is watched until its object is gone.
 */
#include <gtest/gtest.h>

#include "behaviour_Fixture.h"
#include "engine/render/ParticleSystem.h"
#include "forces/ArmouredBoat.h"

namespace game::testing {
namespace {

class ArmouredBoatTest : public BehaviourFixture {};

TEST_F(ArmouredBoatTest, WakeStopsAtTheEndOfCourseAndTheBoatSinksWhenDestroyed) {
    for (bool digny : {false, true}) {
        SCOPED_TRACE(digny ? "Digny" : "ArmouredBoat");
        if (digny) Fresh();
        Protected();
        Wake();
        engine::ParticleSystem* wake = nullptr;
        ArmouredBoat* boat = nullptr;
        auto setUp = [&](ArmouredBoat& u) {
            GameObject* holder = Child(&u, "effects", {});
            wake = GameObject::Create("wake", &holder->transform())->AddComponent<engine::ParticleSystem>();
            u.effects = holder;
        };
        const std::vector<Vec3> path = {{0, 0, 20}, {0, 0, 10}};
        if (digny)
            boat =
                Spawn<Digny>("boat", EntityType::Enemy, {0, 0, 30}, Kind({}, 10.f), path, [&](Digny& u) { setUp(u); });
        else
            boat = Spawn<ArmouredBoat>("boat", EntityType::Enemy, {0, 0, 30}, Kind({}, 10.f), path, setUp);
        // Started by hand, so the check after the 20-unit course shows that something stopped it.
        wake->Play();
        RunUntil(Time::time + 3.f);
        EXPECT_FALSE(wake->isPlaying());
        EXPECT_FALSE(boat->DestoyObjectOnDie);

        Log::BeginCapture();
        // A Ref reads as null once its object is destroyed, which the last check relies on; `boat`
        // itself must not be used by then.
        Ref<GameObject> go(boat->gameObject());
        const float sunkFrom = boat->transform().Position().y;
        Kill(boat);
        EXPECT_TRUE(Log::Contains(digny ? "Die Digny" : "Die ArmouredBoat"));
        Log::EndCapture();
        // 2.5 units down after 6 seconds at a steady rate means 5 units in 12; the second wait
        // ends at 12.5, just past that.
        RunUntil(Time::time + 6.f);
        ASSERT_TRUE(go.Get());
        EXPECT_NEAR(go->transform().Position().y, sunkFrom - 2.5f, 0.1f);  // linear: half way
        RunUntil(Time::time + 6.5f);
        EXPECT_FALSE(go.Get());
    }
}

}  // namespace
}  // namespace game::testing
