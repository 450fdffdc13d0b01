/*
 * Checks in game time when shooters fire, which muzzle each shot leaves, how targets are picked
 * and replaced, and what becomes of the tracers. A test spawns its units through the fixture,
 * keeps a list that hits are written to as they happen, moves the clock on with Frames or
 * RunUntil, and then reads the list. RunUntil takes an absolute time, so waits are mostly written
 * as a remembered moment plus an offset. Fields that must be in place when a unit starts are set
 * in the callback given to Spawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "behaviour_Fixture.h"
#include "engine/render/ParticleSystem.h"
#include "forces/CargoPlane.h"
#include "forces/ShooterForce.h"
#include "forces/StaticShooterForce.h"

namespace game::testing {
namespace {

// Two and a half frames at 60 a second, about 0.042 s. That is far below the 0.5 s between shots
// in the burst table, so a shot that slips by a whole interval still fails.
constexpr float kSlack = 2.5f / 60.f;  // timers land on frames

class FireCycleTest : public BehaviourFixture {};

struct BurstCase {
    const char* name;
    // The order of the figures, as the first case spells out: time between shots, shots in a
    // burst, rest between bursts, pause before the first shot.
    FireFigures fire;
    std::vector<float> shots;  // after taking position
    // Counted from taking position, like the shots. It ends 0.2 s after the last expected shot in
    // the repeating cases, so a surplus shot before then breaks the size check.
    float horizon;
};

TEST_F(FireCycleTest, BurstsFollowTheFireFigures) {
    // Traced for the first case: the first shot comes at 1.0, two more follow 0.5 apart at 1.5 and
    // 2.0, then the rest of 2 gives 4.0. With 2.5 shots the third is still fired. With one shot
    // per burst the rate plays no part and the rest alone separates shots: 1, 3, 5. With rate 0
    // the long horizon of 12 s shows that no second burst follows.
    const BurstCase cases[] = {
        {"rate 0.5, 3 shots, rest 2, first after 1",
         {0.5f, 3.f, 2.f, 1.f},
         {1.0f, 1.5f, 2.0f, 4.0f, 4.5f, 5.0f, 7.0f},
         7.2f},
        {"a fraction of a shot counts as one", {0.5f, 2.5f, 2.f, 1.f}, {1.0f, 1.5f, 2.0f, 4.0f, 4.5f, 5.0f}, 5.2f},
        {"single shots rest apart", {0.5f, 1.f, 2.f, 1.f}, {1.0f, 3.0f, 5.0f}, 5.2f},
        {"rate 0 fires once, then never again", {0.f, 3.f, 2.f, 1.f}, {1.0f}, 12.f},
    };
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable is a reference into the array, so comparing addresses finds the first
        // case, which uses the world the test began with. Later cases need a new one, or earlier
        // units would still be shooting.
        if (&c != cases) Fresh();
        TestUnit* friendUnit = Protected(100000.f);
        std::vector<float>& hits = RecordHits(friendUnit);
        // A negative value means the event has not come yet; the check after the first frame
        // relies on it.
        float tookPosition = -1.f;
        // No path: the shooter is in position as soon as it starts.
        Spawn<ShooterForce>("shooter", EntityType::Enemy, {0, 0, 20}, Kind(c.fire), {},
                            [&](ShooterForce& s) { s.onStartFiring.Add([&] { tookPosition = Time::time; }); });
        Frames(1);
        ASSERT_GE(tookPosition, 0.f);
        RunUntil(tookPosition + c.horizon);

        // Fatal on a mismatch, because the loop below indexes the expected shots by the number of
        // recorded ones.
        ASSERT_EQ(hits.size(), c.shots.size());
        for (size_t i = 0; i < hits.size(); ++i)
            EXPECT_NEAR(hits[i] - tookPosition, c.shots[i], kSlack) << "shot " << i;
    }
}

TEST_F(FireCycleTest, ShotsAlternateBetweenTwoMuzzlesStartingWithTheSecond) {
    Pools();
    TestUnit* friendUnit = Protected(1000.f);
    std::vector<Vec3> muzzleOfShot;
    std::vector<Vec3> flashAt;
    // Declared ahead of the damage handler, which captures it by reference and reads it when a
    // shot hits. By then Spawn has filled it in.
    ShooterForce* shooter = nullptr;
    // In the shooter's own frame: it turns to face its target meanwhile.
    friendUnit->health->onDamage.Add([&](float, float) {
        const Transform& t = shooter->transform();
        // Read at the moment of damage, which has to come while BulletSpawnPoint still names the
        // muzzle of that shot. Were damage to wait for the tracer's arrival, the burst would be
        // over and all entries would show the last muzzle.
        muzzleOfShot.push_back(t.InverseTransformPoint(shooter->BulletSpawnPoint));
        flashAt.push_back(t.InverseTransformPoint(shooter->MuzzleFlash->transform().Position()));
    });
    // 40 units away: every tracer is still in flight when the burst ends.
    shooter = Spawn<ShooterForce>(
        "shooter", EntityType::Enemy, {0, 0, 40}, Kind({0.1f, 4.f, 5.f, 0.2f}), {}, [&](ShooterForce& s) {
            s.BulletSpawnPoints = {Child(&s, "left", {-1, 1, 0}), Child(&s, "right", {1, 1, 0})};
            GameObject* flash = Child(&s, "flash", {0, 1, 0});
            // Switched off beforehand, so that finding it active after two frames proves the fire
            // cycle turned it on.
            flash->SetActive(false);
            s.MuzzleFlash = flash->AddComponent<engine::ParticleSystem>();
        });
    Frames(2);
    EXPECT_TRUE(shooter->MuzzleFlash->gameObject()->activeSelf()) << "shown when the fire cycle starts";
    // Four shots fall at about 0.2, 0.3, 0.4 and 0.5 s, and the rest of 5 s keeps the next burst
    // away. At 50 units a second the first tracer needs 0.8 s for the 40 units, so none has
    // returned to the pool.
    RunUntil(0.6f);

    const Vec3 left{-1, 1, 0}, right{1, 1, 0};
    const std::vector<Vec3> expected{right, left, right, left};
    ASSERT_EQ(muzzleOfShot.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_LT(math::Distance(muzzleOfShot[i], expected[i]), 1e-3f) << "shot " << i;
        EXPECT_LT(math::Distance(flashAt[i], expected[i]), 1e-3f) << "shot " << i;
    }
    EXPECT_EQ(shooter->MuzzleFlash->playCount(), 4);
    EXPECT_EQ(InUse("BulletRay"), 4) << "one tracer per shot, still in flight";
}

TEST_F(FireCycleTest, FriendlyShooterWithoutEnemyWaitsAndOpensFireOnTheFirstOneFound) {
    Protected();
    auto* shooter = Spawn<ShooterForce>("friendly", EntityType::Freind, {5, 0, 0}, Kind({0.1f, 3.f, 1.f, 0.2f}));
    RunUntil(1.f);
    EXPECT_EQ(shooter->CurrentState, ForceState::Idle);
    EXPECT_TRUE(shooter->isSearchingForTarget);
    EXPECT_FALSE(shooter->hasStartedFiring);
    const int searches = Count("TryGetTarget");
    // One second holds about five ticks of 0.2 s; asking for four leaves room for frame rounding.
    EXPECT_GE(searches, 4) << "one search per 0.2 s tick";

    TestUnit* enemy = Unit("enemy", EntityType::Enemy, {0, 0, 30});
    std::vector<float>& hits = RecordHits(enemy);
    const float appeared = Time::time;
    // One search tick of 0.2 s plus three frames, the longest the shooter may take to notice the
    // newcomer.
    RunUntil(appeared + 0.25f);
    EXPECT_EQ(shooter->Target(), enemy);
    EXPECT_EQ(shooter->CurrentState, ForceState::Attacking);
    EXPECT_FALSE(shooter->isSearchingForTarget);
    const int searchesAtFind = Count("TryGetTarget");
    RunUntil(appeared + 1.f);
    ASSERT_FALSE(hits.empty());
    EXPECT_LE(hits.front() - appeared, 0.2f + 0.2f + kSlack) << "next tick, then the first pause";
    EXPECT_EQ(Count("TryGetTarget"), searchesAtFind) << "the search stops once a target is found";
}

TEST_F(FireCycleTest, FriendlyShooterTurnsFromAPlaneThatFliesOffToTheNextEnemy) {
    // A plane leaving at the end of its path is switched off, not killed: its death never comes.
    Protected();
    Wake();
    // The path is 20 units at 10 a second, so the plane is gone after 2 s, within the 2.5 s that
    // pass before it is checked. Its large hit points keep the shots from killing it first, which
    // would test a different route to the next target.
    auto* plane =
        Spawn<CargoPlane>("plane", EntityType::Enemy, {0, 10, 8}, Kind({}, 10.f, 100000), {{10, 10, 8}, {20, 10, 8}});
    TestUnit* next = Unit("next", EntityType::Enemy, {0, 0, 30});
    auto* shooter = Spawn<ShooterForce>("friendly", EntityType::Freind, {5, 0, 0}, Kind({0.1f, 3.f, 1.f, 0.2f}));
    RunUntil(Time::time + 0.5f);
    // Fatal, since without the plane as first target the rest would say nothing about changing
    // over.
    ASSERT_EQ(shooter->Target(), plane);
    std::vector<float>& planeHits = RecordHits(plane);
    std::vector<float>& hits = RecordHits(next);
    RunUntil(Time::time + 2.f);
    ASSERT_FALSE(plane->gameObject()->activeSelf());
    EXPECT_TRUE(hits.empty());
    // Only the growth from here on matters, as the recording began after the first shots.
    const size_t planeHitsThen = planeHits.size();
    RunUntil(Time::time + 5.f);
    EXPECT_EQ(shooter->Target(), next);
    EXPECT_FALSE(hits.empty());
    EXPECT_EQ(planeHits.size(), planeHitsThen) << "no shots at a plane that has gone";
}

TEST_F(FireCycleTest, FriendlyShooterFiresAgainOnAnEnemyThatComesAfterALull) {
    // Its target died while no other enemy was on the field: the next one to come is still shot.
    Protected();
    TestUnit* first = Unit("first", EntityType::Enemy, {0, 0, 30});
    auto* shooter = Spawn<ShooterForce>("friendly", EntityType::Freind, {5, 0, 0}, Kind({0.1f, 3.f, 1.f, 0.2f}));
    RunUntil(Time::time + 1.f);
    ASSERT_EQ(shooter->Target(), first);
    first->health->TakeDamage(1000.f, nullptr);
    // Long enough for many searches to come back empty, so the shooter must keep looking and not
    // give up after one failure.
    RunUntil(Time::time + 3.f);  // the lull: nobody to shoot
    TestUnit* second = Unit("second", EntityType::Enemy, {0, 0, 40});
    std::vector<float>& hits = RecordHits(second);
    RunUntil(Time::time + 3.f);
    EXPECT_EQ(shooter->Target(), second);
    EXPECT_FALSE(hits.empty()) << "the rifleman does not fall silent for the rest of the battle";
}

TEST_F(FireCycleTest, AnExhaustedTracerPoolDropsTracersButEveryShotStillHits) {
    Pools(2);
    TestUnit* friendUnit = Protected(1000.f);
    std::vector<float>& hits = RecordHits(friendUnit);
    // 100 units away a tracer flies 2 s: two copies cannot keep up with 20 shots a second.
    Spawn<ShooterForce>("shooter", EntityType::Enemy, {0, 0, 100}, Kind({0.05f, 100.f, 1.f, 0.1f}));
    RunUntil(1.f);
    // Shots from 0.1 s on, 0.05 s apart, make about 19 in the first second; 16 allows for frame
    // rounding. The burst size of 100 keeps a rest out of the window.
    EXPECT_GE(hits.size(), 16u);
    EXPECT_EQ(InUse("BulletRay"), 2);
    // Some 17 shots find no free tracer, yet the shortage is reported a single time.
    EXPECT_EQ(Count("is exhausted"), 1);
}

TEST_F(FireCycleTest, TracerFliesAtItsSpeedThenGoesBackToItsPool) {
    Pools(1);
    Frames(1);
    auto* ray = ObjectPoolingManager::Take<BulletRay>("BulletRay", {0, 0, 0}, math::Identity());
    ASSERT_NE(ray, nullptr);
    const float start = Time::time;
    ray->Init({0, 0, 100});  // 2 s at 50 units a second
    RunUntil(start + 1.f);
    EXPECT_NEAR(ray->transform().Position().z, 50.f, 1.f);
    // The checks stand three frames before and after the expected arrival at 2 s, so they bracket
    // the return to the pool.
    RunUntil(start + 1.95f);
    EXPECT_TRUE(ray->gameObject()->activeSelf());
    RunUntil(start + 2.05f);
    EXPECT_FALSE(ray->gameObject()->activeSelf());
    EXPECT_EQ(InUse("BulletRay"), 0);
}

// Heading in degrees, 0 along +z and 90 along +x.
float Yaw(const Transform& t) {
    const Vec3 f = t.Forward();
    return std::atan2(f.x, f.z) * math::Rad2Deg;
}

TEST_F(FireCycleTest, StaticShooterKeepsTurningTowardsFriendsThatMoveOnlyInLevelsWhereThey) {
    for (const bool dynamicFriends : {false, true}) {
        SCOPED_TRACE(dynamicFriends);
        if (dynamicFriends) Fresh();
        level->Edit().levelHasDynamicFriends = dynamicFriends;
        Wake();
        TestUnit* friendUnit = Protected(1000.f);
        EntityForceData* kind = Kind({0.1f, 3.f, 0.2f, 0.f});
        kind->Edit().rotationSpeedOnLookTarget = 6.f;  // a tenth of the turn per tick at 60 frames a second
        auto* shooter = Spawn<StaticShooterForce>("static", EntityType::Enemy, {0, 0, 20}, kind);
        Frames(1);
        // Called by hand to start the fire cycle. The friend is moved afterwards, so aiming once
        // at this moment could not produce the turn measured below.
        shooter->ReachedLastPoint();
        // The friend drives off to the side; the shooter faces +z, away from it.
        friendUnit->transform().SetPosition({20, 0, 20});
        RunUntil(2.f);
        // Each tick leaves nine tenths of the remaining angle: 90 × (1 − 0.9^9) is about 55.1 and
        // 90 × (1 − 0.9^10) about 58.6. The limits of 54 and 60 leave roughly a degree on either
        // side.
        const float turned = Yaw(shooter->transform());
        if (!dynamicFriends) {
            EXPECT_NEAR(turned, 0.f, 1e-3f);
            continue;
        }
        // Nine or ten ticks of a tenth each: between 61 and 66 percent of the way to 90 degrees.
        EXPECT_GT(turned, 54.f);
        EXPECT_LT(turned, 60.f);
    }
}

}  // namespace
}  // namespace game::testing
