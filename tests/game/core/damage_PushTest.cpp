// The physics push an explosion gives the bodies in its sphere at the end of the frame.

#include <cmath>

#include "damage_Fixture.h"

namespace game::damage_test {
namespace {

void ExpectVelocity(const engine::Rigidbody* rb, Vec3 expected) {
    const Vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_NEAR(v.y, expected.y, 1e-3f);
    EXPECT_NEAR(v.z, expected.z, 1e-3f);
}

TEST_F(DamageFixture, BodiesInTheSphereArePushedAtTheEndOfTheFrame) {
    // A friend (never damaged, still pushed) of a kind with a bonus (the push ignores it).
    Unit* soldier = Make("friend", EntityType::Freind, Vec3(5.f, 0.f, 0.f), EntityTechnicalType::Soldier);
    engine::Rigidbody* near = Body(soldier->gameObject());
    engine::Rigidbody* wreck = Body(Wreck("wreck", Vec3(0.f, 0.f, 8.f)));
    engine::Rigidbody* far = Body(Wreck("far", Vec3(12.f, 0.f, 0.f)));

    DamageCalculator::PerformExplosion(&hydra, Blast(), nullptr, nullptr);
    ExpectVelocity(near, Vec3(0.f));  // not before the end of the frame
    engine::Engine::Step(1.f / 60.f);

    // Damage 59.4 at 5 units, capped at 50, times 2, halved by the body's distance; the
    // direction rises from one unit below the centre.
    ExpectVelocity(near, 50.f * glm::normalize(Vec3(5.f, 1.f, 0.f)));
    // Damage 30.37 at 8 units (under the cap), times 2, a fifth left at that distance.
    ExpectVelocity(wreck, 12.1480f * glm::normalize(Vec3(0.f, 1.f, 8.f)));
    ExpectVelocity(far, Vec3(0.f));
    EXPECT_FLOAT_EQ(Lost(soldier), 0.f);
}

TEST_F(DamageFixture, EveryExplosionOfTheFramePushesAndItsHostCarriesIt) {
    engine::Rigidbody* wreck = Body(Wreck("wreck", Vec3(0.f, 0.f, 8.f)));
    DamageCalculator::PerformExplosion(nullptr, Blast(), nullptr, nullptr);
    DamageCalculator::PerformExplosion(nullptr, Blast(), nullptr, nullptr);
    engine::Engine::Step(1.f / 60.f);
    ExpectVelocity(wreck, 2.f * 12.1480f * glm::normalize(Vec3(0.f, 1.f, 8.f)));

    // A host switched off before the end of the frame drops its pushes, as its routine would.
    Fresh();
    GameObject* drone = GameObject::Create("Drone");
    ExplosionPushHost* host = drone->AddComponent<ExplosionPushHost>();
    wreck = Body(Wreck("wreck", Vec3(0.f, 0.f, 8.f)));
    DamageCalculator::PerformExplosion(nullptr, Blast(), nullptr, nullptr);
    EXPECT_EQ(host->PendingCount(), 1u);
    drone->SetActive(false);
    engine::Engine::Step(1.f / 60.f);
    ExpectVelocity(wreck, Vec3(0.f));
}

}  // namespace
}  // namespace game::damage_test
