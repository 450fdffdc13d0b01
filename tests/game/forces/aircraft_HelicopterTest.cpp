/*
 * Flies the enemy helicopters through whole missions on a simulated clock: climbing and following
 * a path, landing and unloading soldiers, opening fire, circling a friend and launching a missile.
 * Each test spawns a helicopter with a path, hooks onReachLastPoint where the moment of arrival
 * matters, runs frames, and then checks positions, times, hits or the registry's kills. Tests that
 * loop over cases rebuild the world between them, so no helicopter or friend carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "behaviour_Fixture.h"
#include "forces/Apache.h"
#include "forces/BlackHawk.h"
#include "forces/CopterBase.h"
#include "forces/ForceFactory.h"
#include "forces/ShooterCopterBase.h"
#include "forces/Soldier.h"
#include "forces/TransportCopter.h"

namespace game::testing {
namespace {

class HelicopterTest : public BehaviourFixture {
protected:
    // A soldier waiting aboard: inactive until the helicopter puts it down.
    Soldier* Aboard(const std::string& name) {
        // The object is inactive before its components are added, so health, type and kind are all
        // set by the time the helicopter activates it.
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<Health>()->health = 10.f;
        auto* s = go->AddComponent<Soldier>();
        s->Type = EntityType::Enemy;
        s->entityForceData = Kind();
        return s;
    }
    // Seconds after `from` at which each soldier became active (-1: never).
    std::vector<float> WatchActivation(const std::vector<Soldier*>& soldiers, float from, float until) {
        // Only the first activation of each soldier is recorded, because a time that is no longer
        // negative is left alone. The times are exact to one frame, so callers compare them with a
        // tolerance.
        std::vector<float> at(soldiers.size(), -1.f);
        while (Time::time < until) {
            Frames(1);
            for (size_t i = 0; i < soldiers.size(); ++i)
                if (at[i] < 0.f && Active(soldiers[i])) at[i] = Time::time - from;
        }
        return at;
    }
};

// One flight to try. With idle set, the helicopter is put in the Idle state right after spawning
// and must still fly the path.
struct FlightCase {
    const char* name;
    std::vector<Vec3> path;
    bool idle;
};

TEST_F(HelicopterTest, CopterClimbsFliesItsPathAndReportsTheLastPointUnlessIdle) {
    const FlightCase cases[] = {
        {"one point", {{0, 10, 10}}, false},
        {"three points", {{0, 10, 0}, {10, 10, 0}, {10, 5, 10}}, false},
        {"idle: flies on but reports nothing", {{0, 10, 0}, {10, 10, 0}, {10, 5, 10}}, true},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // True for each case but the first, which uses the world the fixture has already set up.
        if (&c != cases) Fresh();
        Protected();
        int reached = 0;
        // Stays negative until the path index leaves 0, which marks the end of the climb.
        float climbedAt = -1.f;
        auto* heli = Spawn<CopterBase>("heli", EntityType::Enemy, {0, 0, 0}, Kind({}, 5.f), c.path,
                                       [&](CopterBase& u) { u.onReachLastPoint.Add([&] { ++reached; }); });
        if (c.idle) heli->CurrentState = ForceState::Idle;
        const float started = Time::time;
        // Runs the full 15 seconds rather than stopping on arrival, so a second report of the last
        // point would show up in the count. The longest path is about 31 units, a little over 6
        // seconds at 5 a second.
        while (Time::time < started + 15.f) {
            Frames(1);
            if (climbedAt < 0.f && heli->CurrentPathIndex > 0) climbedAt = Time::time - started;
        }
        // The climb is vertical: 10 units at 5 a second.
        EXPECT_NEAR(climbedAt, 2.f, 0.1f);
        EXPECT_LT(math::Distance(heli->transform().Position(), c.path.back()), 0.01f);
        EXPECT_EQ(reached, c.idle ? 0 : 1);
        EXPECT_EQ(heli->CurrentState, c.idle ? ForceState::Idle : ForceState::MovingToAttackPos);
    }
}

TEST_F(HelicopterTest, AttackHelicopterOpensFireOnlyAtTheEndOfItsPath) {
    TestUnit* friendUnit = Protected();
    std::vector<float>& hits = RecordHits(friendUnit);
    float reachedAt = -1.f;
    // The bird climbs 5 units and flies 10 more at 5 a second, so it arrives after about 3 of the
    // 6 seconds and has the rest to fire.
    Spawn<LittleBird>("bird", EntityType::Enemy, {0, 0, 20}, Kind({0.1f, 3.f, 1.f, 0.2f, 1}, 5.f),
                      {{0, 5, 20}, {0, 5, 10}},
                      [&](LittleBird& u) { u.onReachLastPoint.Add([&] { reachedAt = Time::time; }); });
    RunUntil(Time::time + 6.f);
    ASSERT_GT(reachedAt, 0.f);
    // Must be fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_GT(hits.front(), reachedAt);
}

TEST_F(HelicopterTest, TransportLandsWhereItIsAndPutsItsSoldiersDownOneByOne) {
    Protected();
    Wake();
    std::vector<Soldier*> soldiers;
    for (int i = 0; i < 5; ++i) soldiers.push_back(Aboard("soldier"));
    float landedAt = -1.f;
    auto* heli =
        Spawn<ChinookHeli>("chinook", EntityType::Enemy, {0, 0, 0}, Kind({}, 6.f), {{0, 6, 0}, {0, 6, 12}, {30, 0, 30}},
                           [&](ChinookHeli& u) {
                               // Empty places stay in the array and are skipped.
                               u.Soldiers = {soldiers[0], {}, soldiers[1], soldiers[2], soldiers[3], {}, soldiers[4]};
                               u.onReachLastPoint.Add([&] { landedAt = Time::time; });
                           });
    std::vector<Entity*> carried;
    heli->CarriedUnits(carried);
    // Five soldiers and the two empty places: the list keeps the gaps, so whoever reads it must
    // expect null entries.
    EXPECT_EQ(carried.size(), 7u);

    while (landedAt < 0.f && Time::time < 20.f) Frames(1);
    // The loop above also gives up at 20 seconds, so this tells a landing from a timeout.
    ASSERT_GT(landedAt, 0.f);
    // Came straight down over the second-to-last point, to the last point's height.
    EXPECT_LT(math::Distance(heli->transform().Position(), Vec3(0, 0, 12)), 0.01f);
    // Touching down releases nobody by itself; the first soldier follows half a second later.
    for (Soldier* s : soldiers) EXPECT_FALSE(Active(s));

    const std::vector<float> at = WatchActivation(soldiers, landedAt, landedAt + 3.f);
    // Soldier 0 steps out at 0.5 seconds and soldier 4 at 2.5, inside the 3 seconds watched. Empty
    // places cost no time: soldier 1 sits in the third place and still comes out at 1.0.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.5f * float(i + 1), 0.05f) << "soldier " << i;
    // The wave counts the five soldiers and not the two gaps.
    EXPECT_EQ(ForceFactory::Instance->RemainingEntitiesInAllEnemiesDiedWave, 5);
    EXPECT_EQ(ForceFactory::Instance->AllEnemiesInLevel().size(), 5u);
}

TEST_F(HelicopterTest, SoldiersAboardDieWithTheTransportAndCountAsKills) {
    Protected();
    Wake();
    std::vector<Soldier*> soldiers;
    // Six are made but only the first five are put aboard, leaving the last as a control.
    for (int i = 0; i < 6; ++i) soldiers.push_back(Aboard("soldier"));
    auto* heli = Spawn<Halo>(
        "halo", EntityType::Enemy, {0, 0, 0}, Kind({}, 6.f), {{0, 6, 0}, {0, 6, 12}, {30, 0, 30}},
        [&](Halo& u) { u.Soldiers = {soldiers[0], soldiers[1], soldiers[2], {}, soldiers[3], soldiers[4]}; });
    EXPECT_EQ(heli->Soldiers.size(), 6u);
    Frames(30);
    Kill(heli);
    // Read before the end of the frame: the dead go with it.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(soldiers[size_t(i)]->UseDieObject) << "soldier " << i;  // silently
    Frames(2);
    // The empty place in the array adds nothing to the count.
    EXPECT_EQ(registry->KilledEnemies().size(), 6u);  // the helicopter and its five soldiers
    EXPECT_FALSE(Active(soldiers[5]));                // not aboard: untouched
}

// Where the path ends against where the circling should settle. From 20 away the helicopter closes
// in to 5, but from 3 it is already near enough and keeps that distance instead of backing off.
struct OrbitCase {
    const char* name;
    float lastZ;   // the path ends this far from the friend
    float radius;  // circles at this distance
};

TEST_F(HelicopterTest, BlackHawkClosesToItsDistanceThenCirclesTheFriendWhileFiring) {
    const OrbitCase cases[] = {{"far: flies in first", 20.f, 5.f}, {"near: circles where it is", 3.f, 3.f}};
    for (const OrbitCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) Fresh();
        TestUnit* friendUnit = Protected(100000.f);
        std::vector<float>& hits = RecordHits(friendUnit);
        auto* heli = Spawn<BlackHawk>("hawk", EntityType::Enemy, {0, 0, c.lastZ + 5.f},
                                      Kind({0.1f, 3.f, 1.f, 0.2f, 1}, 10.f), {{0, 5, c.lastZ + 5.f}, {0, 5, c.lastZ}});
        // The far case climbs 5 units, flies 5 along the path and 15 further in, about 2.5 seconds
        // at 10 a second, so it is circling by now.
        RunUntil(Time::time + 6.f);
        ASSERT_NE(heli->orbitPivot.Get(), nullptr);
        EXPECT_EQ(heli->orbitPivot->Name(), "OrbitPivot");
        const Vec3 a = heli->transform().Position();
        RunUntil(Time::time + 3.f);  // 30 degrees of orbit at 10 a second
        const Vec3 b = heli->transform().Position();
        for (const Vec3& p : {a, b}) {
            // The friend stands at the origin, so this is the level distance to it, with height
            // checked apart.
            EXPECT_NEAR(std::hypot(p.x, p.z), c.radius, 0.05f);
            EXPECT_NEAR(p.y, 5.f, 0.01f);
        }
        // DeltaAngle takes the short way round, so headings of 170 and -160 degrees count as 30
        // apart and not 330. The absolute value accepts circling in either direction.
        const float turned =
            std::fabs(math::DeltaAngle(std::atan2(a.x, a.z) * math::Rad2Deg, std::atan2(b.x, b.z) * math::Rad2Deg));
        EXPECT_NEAR(turned, 30.f, 2.f);
        EXPECT_FALSE(hits.empty());
    }
}

TEST_F(HelicopterTest, BlackHawkWithoutAFriendStopsAtItsLastPoint) {
    // No Protected() call here, so there is nothing to circle or shoot at and the path's end is
    // the final stop.
    auto* heli = Spawn<BlackHawk>("hawk", EntityType::Enemy, {0, 0, 10}, Kind({}, 10.f), {{0, 5, 10}, {0, 5, 0}});
    RunUntil(Time::time + 5.f);
    EXPECT_EQ(heli->orbitPivot.Get(), nullptr);
    EXPECT_LT(math::Distance(heli->transform().Position(), Vec3(0, 5, 0)), 0.01f);
    EXPECT_FALSE(heli->hasStartedFiring);
}

class ApacheTest : public HelicopterTest {
protected:
    // Adds a missile template to the usual test content. Its speed of 1 keeps it from crossing the
    // 25 units to the friend before the test ends it by hand.
    void LoadContent() override {
        HelicopterTest::LoadContent();
        ASSERT_TRUE(engine::AssetDatabase::AddFile("test/apache.json", R"({"templates": [
          {"address": "TestMissile", "object": {"name": "TestMissile", "components": [
            {"type": "Health"}, {"type": "Apache_missle", "fields": {"DamageOnDie": false, "Speed": 1}}]}}]})"))
            << engine::ToString(engine::AssetDatabase::Problems());
    }
};

TEST_F(ApacheTest, ShotHurtsTheTargetOnceAtFiringAndOnceMoreWhenItsMissileEnds) {
    TestUnit* friendUnit = Protected();
    std::vector<float>& hits = RecordHits(friendUnit);
    // One shot per burst, long rests: a single shot inside the window.
    auto* heli = Spawn<Apache>("apache", EntityType::Enemy, {0, 5, 30}, Kind({0.f, 1.f, 100.f, 0.2f, 3}, 5.f),
                               {{0, 5, 30}, {0, 5, 25}}, [&](Apache& u) { u.Misssle = TemplateRef{"TestMissile"}; });
    ApacheMissle* missile = nullptr;
    // Stops on the first frame a missile exists, so the hits counted next come from the firing
    // alone.
    while (!missile && Time::time < 10.f) {
        Frames(1);
        missile = FindObjectOfType<ApacheMissle>();
    }
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(missile->Apache.Get(), heli);
    // One shot does 3 damage, taking the friend from 100 to 97.
    EXPECT_EQ(friendUnit->health->health, 97.f);

    // Ends the missile directly instead of waiting for it to arrive. The second hit is checked
    // without running another frame, so the damage must be dealt inside this call and bring the
    // health to 94.
    missile->Die();
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(friendUnit->health->health, 94.f);
}

}  // namespace
}  // namespace game::testing
