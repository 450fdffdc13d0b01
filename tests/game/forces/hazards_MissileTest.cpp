/*
 * Covers the flight and death of the missiles that enemies fire. A missile follows a curve from
 * start to destination and can end by arrival, contact, being shot or running out of lifetime; the
 * tests drive each route and check that the blast lands in the right place and only once. Later
 * tests add what the Apache, Scud and battery kinds do to their owner or target, and how the
 * registry files them. Contacts are mostly fed by calling OnTriggerEnter directly, so the moment
 * of impact does not depend on physics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/DamageCalculator.h"
#include "forces/MissleLucnerMissle.h"
#include "forces/MissleLuncher.h"
#include "forces/ScudLuncher_Missle.h"
#include "hazards_Fixture.h"

namespace game::testing {
namespace {

using HazardMissileTest = HazardsFixture;

TEST_F(HazardMissileTest, FliesASymmetricArcAtConstantSpeedAndExplodesOnArrival) {
    TestUnit* near = Victim("near the target", {100, 0, 1});
    // The long lifetime leaves arrival as the only thing that can end this flight.
    MissleBase* m = Missile({0, 0, 0}, {100, 0, 0}, [](MissleBase& b) { b.DeactiveTime = 100.f; });
    Ref<MissleBase> alive = m;
    Frames(1);  // Start
    EXPECT_NEAR(m->controlPoint.x, 50.f, 1e-4f);
    EXPECT_NEAR(m->controlPoint.y, 50.f, 1e-4f);
    // The curve is quadratic: at t 0.5 the control point weighs one half and each end one quarter,
    // so a control height of 50 gives a peak of 0.5 * 50 = 25.
    EXPECT_NEAR(glm::length(m->CurvePoint(0.5f) - Vec3(50, 25, 0)), 0.f, 1e-4f);

    float peak = 0.f;
    float travelled = 0.f;
    Vec3 last = m->transform().Position();
    const float start = Time::time;
    // The arc is longer than 100 units, over four seconds at 25 units a second, so m still exists
    // throughout this one-second loop.
    while (alive && Time::time - start < 1.f) {
        Frames(1);
        travelled += glm::length(m->transform().Position() - last);
        last = m->transform().Position();
    }
    EXPECT_NEAR(travelled, 25.f, 0.5f);  // one second along the arc
    while (alive && Time::time - start < 20.f) {
        peak = std::max(peak, m->transform().Position().y);
        // At constant speed t does not advance evenly along the curve, so the height is compared
        // at the missile's own t rather than at one worked out from time.
        EXPECT_NEAR(m->transform().Position().y, m->CurvePoint(m->t).y, 1e-3f);
        Frames(1);
    }
    EXPECT_FALSE(alive);  // exploded and gone at the destination
    EXPECT_NEAR(peak, 25.f, 0.1f);
    EXPECT_LT(near->health->health, 1000.f);
}

TEST_F(HazardMissileTest, GroundContactDoesNotStopItButTheDroneOrAnAircraftDoes) {
    for (const char* tag : {"Player", "Vehicle_Air"}) {
        SCOPED_TRACE(tag);
        Fresh();
        TestUnit* below = Victim("below", {0, 0, 30});
        MissleBase* m = Missile({0, 0, 0}, {0, 0, 200});
        Frames(10);
        m->OnTriggerEnter(*Contact("Terrain", engine::Layers::Terrain));
        Frames(1);
        EXPECT_FALSE(m->health->isDead);
        EXPECT_TRUE(m->gameObject()->activeSelf());

        // Ignored layers are not a contact at all.
        m->IgnoreLayer = 1 << engine::Layers::AirUnits;
        m->OnTriggerEnter(*Contact(tag, engine::Layers::AirUnits));
        EXPECT_FALSE(m->health->isDead);

        // Moved onto the victim and touched with no frame in between, so the blast is centred
        // exactly there.
        m->transform().SetPosition({0, 0, 30});
        m->OnTriggerEnter(*Contact(tag, engine::Layers::Drone));
        EXPECT_TRUE(m->health->isDead);
        EXPECT_EQ(m->HitObject->tag(), tag);
        EXPECT_LT(below->health->health, 1000.f);  // exploded where it was touched
        EXPECT_NE(m->damageResault.Resault, DamageResault::None);
    }
}

TEST_F(HazardMissileTest, StillFlyingAfterItsLifetimeItExplodesWhereItIs) {
    // Zero height flattens the arc to a straight line, which makes distance simply speed times
    // time; the destination is far too distant to be reached.
    MissleBase* m = Missile({0, 0, 0}, {0, 0, 10000}, [](MissleBase& b) { b.height = 0.f; });
    Ref<MissleBase> alive = m;
    TestUnit* at8s = Victim("where it will be", {0, 0, 200});  // 25 units a second for 8 seconds
    RunUntil(7.9f);
    ASSERT_TRUE(alive);
    EXPECT_EQ(at8s->health->health, 1000.f);
    RunUntil(8.2f);
    EXPECT_FALSE(alive);
    EXPECT_LT(at8s->health->health, 1000.f);
}

TEST_F(HazardMissileTest, AMissileNotDestroyableIsOnlyDeactivatedAtItsEnd) {
    // Ten units at 25 a second take 0.4 seconds, so by 2 seconds the flight is long over and the
    // object must still exist, merely switched off.
    MissleBase* m = Missile({0, 0, 0}, {0, 0, 10}, [](MissleBase& b) {
        b.Destroyable = false;
        b.height = 0.f;
    });
    Ref<MissleBase> alive = m;
    RunUntil(2.f);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(m->gameObject()->activeSelf());
}

TEST_F(HazardMissileTest, HomingMissileFollowsItsObjectAndKeepsTheLastPointWhenItGoes) {
    GameObject* aim = GameObject::Create("aim");
    aim->transform().SetPosition({0, 0, 50});
    MissleBase* m = Missile({0, 0, 0}, {}, [](MissleBase& b) { b.DeactiveTime = 100.f; });
    // This second Init replaces the fixed point given above with a transform to follow.
    m->Init(&aim->transform());
    Ref<MissleBase> alive = m;
    Frames(5);
    aim->transform().SetPosition({20, 0, 50});
    Frames(1);
    EXPECT_EQ(m->DestinationPoint, Vec3(20, 0, 50));
    Destroy(aim);
    Frames(1);
    Vec3 aimedAt{0.f};
    Vec3 endedAt{0.f};
    // Both values are sampled before each frame, because the missile cannot be read once it is
    // gone; the last sample is therefore from one frame before the end.
    while (alive) {
        aimedAt = alive->DestinationPoint;
        endedAt = alive->transform().Position();
        Frames(1);
    }
    EXPECT_EQ(aimedAt, Vec3(20, 0, 50));
    EXPECT_LT(glm::length(endedAt - aimedAt), 1.f);  // one frame before arrival
}

// Two contacts in one step, or arrival and contact, must not explode twice.
TEST_F(HazardMissileTest, ASecondDeathInTheSameFrameDoesNothing) {
    // The victim sits where the missile starts and loses 100 per blast, so 900 proves that only
    // one of the three endings below took effect.
    TestUnit* victim = Victim("victim", {0, 0, 5});
    auto* heli = Unit<TestHelicopter>("heli", EntityType::Enemy, {0, 50, 0});
    auto* m = Missile<ApacheMissle>({0, 0, 5}, {0, 0, 100}, [&](ApacheMissle& a) { a.Apache = heli; });
    Frames(1);
    m->OnTriggerEnter(*Contact("Player"));
    m->OnTriggerEnter(*Contact("Vehicle_Air"));
    m->OnReachDestination();
    EXPECT_EQ(victim->health->health, 900.f);
    EXPECT_EQ(heli->explodes, 1);
}

TEST_F(HazardMissileTest, ApacheMissileLandsTheHelicoptersHitEvenShotDownButNotAfterTheHelicopterIsGone) {
    auto* heli = Unit<TestHelicopter>("heli", EntityType::Enemy, {0, 50, 0});
    auto* shot = Missile<ApacheMissle>({0, 0, 0}, {0, 0, 100}, [&](ApacheMissle& a) { a.Apache = heli; });
    auto* late = Missile<ApacheMissle>({0, 0, 0}, {0, 0, 100}, [&](ApacheMissle& a) { a.Apache = heli; });
    Frames(1);
    // Being shot down goes through the same death as an impact, so the helicopter's explosion
    // callback is still counted.
    shot->health->TakeDamage(1000);
    EXPECT_EQ(heli->explodes, 1);

    Destroy(heli->gameObject());
    Frames(1);
    // The second missile still holds its link to the helicopter destroyed above; it must explode
    // and go without using it.
    Ref<ApacheMissle> alive = late;
    late->OnTriggerEnter(*Contact("Player"));  // must not reach the destroyed helicopter
    Frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(HazardMissileTest, ScudKillsItsTargetOnArrivalUnlessShotDownFirst) {
    for (bool shotDown : {false, true}) {
        SCOPED_TRACE(shotDown ? "shot down" : "arrives");
        Fresh();
        TestUnit* friendUnit = Protected();
        // The Ref turns false when the unit is destroyed, which is how the test tells a killed
        // friend from a surviving one.
        Ref<TestUnit> target = friendUnit;
        GameResult result = GameResult::None;
        gm->OnEnd.Add([&](GameResult r) { result = r; });
        auto* scud =
            Missile<ScudLuncherMissle>({0, 0, 60}, {0, 0, 0}, [&](ScudLuncherMissle& s) { s.SetTarget(friendUnit); });
        EXPECT_FALSE(scud->useDecal);
        Ref<ScudLuncherMissle> alive = scud;
        Frames(1);
        if (shotDown) scud->health->TakeDamage(1000);
        // The scud has 60 units to cover plus its arc, so six seconds is ample for arrival in the
        // undisturbed case.
        RunUntil(6.f);
        EXPECT_FALSE(alive);
        EXPECT_EQ(bool(target), shotDown);  // a dead friend is destroyed
        EXPECT_EQ(result, shotDown ? GameResult::None : GameResult::LooseFriendDie);
    }
}

TEST_F(HazardMissileTest, EnemyMissilesAreGameElementsThatNeverCountAsKills) {
    TestUnit* heli = Unit<TestHelicopter>("heli", EntityType::Enemy, {0, 50, 0});
    auto* a = Missile<ApacheMissle>({0, 0, 0}, {0, 0, 100}, [&](ApacheMissle& m) {
        m.Apache = heli;
        // Set during setup, before the missile wakes, and expected to be overridden with
        // GameElement.
        m.Type = EntityType::Enemy;  // content cannot make it a necessary enemy
    });
    auto* s = Missile<ScudLuncherMissle>({0, 0, 0}, {0, 0, 100});
    auto* l = Missile<MissleLucnerMissle>({0, 0, 0}, {0, 0, 100});
    for (MissleBase* m : {static_cast<MissleBase*>(a), static_cast<MissleBase*>(s), static_cast<MissleBase*>(l)}) {
        EXPECT_EQ(m->Type, EntityType::GameElement);
        EXPECT_FALSE(m->isNecessaryToKill());
        EXPECT_TRUE(std::any_of(registry->GameElements().begin(), registry->GameElements().end(),
                                [m](const Ref<Entity>& e) { return e.Get() == m; }));
    }
    // The helicopter is among these enemies and hovers 50 units up, outside the blast's radius of
    // 3, so the count must not change.
    const size_t enemies = registry->Enemies().size();
    Frames(1);
    // A drone weapon's blast shoots them down.
    const ExplosionDTO blast({0, 0, 0}, 1 << engine::Layers::Projectiles, 3.f, 3.f, 500.f, 0.f, 0.f);
    DamageCalculator::PerformExplosion(nullptr, blast);
    EXPECT_TRUE(a->health->isDead && s->health->isDead && l->health->isDead);
    Frames(1);
    EXPECT_TRUE(registry->GameElements().empty());
    EXPECT_EQ(registry->Enemies().size(), enemies);
    EXPECT_TRUE(registry->KilledEnemies().empty());
}

}  // namespace
}  // namespace game::testing
