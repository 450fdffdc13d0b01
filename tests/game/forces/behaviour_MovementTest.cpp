/*
 * Drives units along point lists and checks when they arrive, in which state, and how a turret
 * vehicle fires and aims on the way. Speed is 5 units a second throughout and legs are 5 or 10
 * units long, so expected times are whole seconds from the spawn. Events record the time and place
 * as they happen, and the checks read them after the clock has run past the moment of interest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "behaviour_Fixture.h"
#include "forces/GroundVehicles.h"
#include "forces/MovableForce.h"

namespace game::testing {
namespace {

// A leg that follows another starts on the next frame.
float Slack(size_t legs) {
    // One frame for each leg plus two and a half for the start and rounding: four legs allow 6.5 /
    // 60, about 0.11 s.
    return (float(legs) + 2.5f) / 60.f;
}

class MovementTest : public BehaviourFixture {};

struct PathCase {
    const char* name;
    Vec3 start;
    std::vector<Vec3> path;
    // Path length divided by speed: the three-point case covers 5 + 5 + 5 = 15 units and takes 3
    // s.
    float arrival;  // seconds at 5 units a second
    // A unit without a path keeps MoveOnPath even though it reports its last point, while one that
    // has driven ends in MovingToAttackPos.
    ForceState stateOnArrival;
};

TEST_F(MovementTest, UnitDrivesItsPathAndReportsTheLastPointOnceOnArrival) {
    const PathCase cases[] = {
        {"no path: arrives where it stands", {0, 0, 10}, {}, 0.f, ForceState::MoveOnPath},
        {"one point", {0, 0, 10}, {{0, 0, 0}}, 2.f, ForceState::MovingToAttackPos},
        {"three points", {0, 0, 5}, {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, 3.f, ForceState::MovingToAttackPos},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) Fresh();
        Protected();
        std::vector<float> reached;
        auto* unit = Spawn<MovableForce>(
            "unit", EntityType::Enemy, c.start, Kind({}, 5.f), c.path,
            [&](MovableForce& u) { u.onReachLastPoint.Add([&] { reached.push_back(Time::time); }); });
        const float started = Time::time;
        // The extra second would expose a second report of the last point.
        RunUntil(started + c.arrival + 1.f);

        ASSERT_EQ(reached.size(), 1u);
        EXPECT_NEAR(reached[0] - started, c.arrival, Slack(c.path.size()));
        // LastPoint falls back to the starting position when the path is empty.
        const Vec3 end = c.path.empty() ? c.start : c.path.back();
        EXPECT_LT(math::Distance(unit->transform().Position(), end), 0.01f);
        EXPECT_EQ(unit->LastPoint(), end);
        EXPECT_FALSE(unit->isMoveing);
        EXPECT_EQ(unit->CurrentState, c.stateOnArrival);
    }
}

struct FiringPointCase {
    // Counts path points from zero. A value of −1 selects the second-to-last, here index 2 at z =
    // 25, which lies 15 units from the start and is reached after 3 s.
    int32_t startShootingPointIndex;
    float opensFireAt;  // seconds: one path point a second
    Vec3 where;
};

TEST_F(MovementTest, TurretVehicleOpensFireAtItsFiringPointAndFiresWhileDrivingOn) {
    const FiringPointCase cases[] = {
        {-1, 3.f, {0, 0, 25}},  // the second-to-last of four points
        {0, 1.f, {0, 0, 35}},
        {1, 2.f, {0, 0, 30}},
    };
    for (const FiringPointCase& c : cases) {
        SCOPED_TRACE(c.startShootingPointIndex);
        if (&c != cases) Fresh();
        TestUnit* friendUnit = Protected(1000.f);
        std::vector<bool> movingAtHit;
        // Filled in by Spawn below; the damage handler captures it by reference and reads it at
        // the first hit.
        Humvee* unit = nullptr;
        friendUnit->health->onDamage.Add([&](float, float) { movingAtHit.push_back(unit->isMoveing); });
        float opened = -1.f;
        Vec3 openedAt{};
        unit = Spawn<Humvee>("humvee", EntityType::Enemy, {0, 0, 40}, Kind({0.1f, 3.f, 0.5f, 0.2f}, 5.f),
                             {{0, 0, 35}, {0, 0, 30}, {0, 0, 25}, {0, 0, 20}}, [&](Humvee& h) {
                                 h.StartShootingPointIndex = c.startShootingPointIndex;
                                 h.onStartFiring.Add([&] {
                                     opened = Time::time;
                                     openedAt = h.transform().Position();
                                 });
                             });
        const float started = Time::time;
        // Stops just short of the end of the path at 4 s, so the vehicle is under way the whole
        // time. Even the latest case, opening at 3 s with a pause of 0.2 s, gets its first shots
        // in.
        RunUntil(started + 3.9f);

        EXPECT_NEAR(opened - started, c.opensFireAt, Slack(4));
        EXPECT_LT(math::Distance(openedAt, c.where), 0.1f);
        ASSERT_FALSE(movingAtHit.empty());
        EXPECT_TRUE(movingAtHit.front()) << "the first burst comes while the vehicle drives on";
        EXPECT_TRUE(unit->hasStartedFiring);
    }
}

float YawOf(const Vec3& v) {
    return std::atan2(v.x, v.z) * math::Rad2Deg;
}

TEST_F(MovementTest, TurretTracksItsTargetFromTheFiringPointAndStopsWhenTheTargetIsGone) {
    TestUnit* friendUnit = Protected(1000.f);
    // Level with the firing point and 30 units to its left, so the turret has to make about a
    // quarter turn.
    friendUnit->transform().SetPosition({-30, 0, 25});
    float opened = -1.f;
    auto* unit = Spawn<Humvee>("humvee", EntityType::Enemy, {0, 0, 40}, Kind({0.1f, 3.f, 0.5f, 0.2f}, 5.f),
                               {{0, 0, 35}, {0, 0, 30}, {0, 0, 25}, {0, 0, 20}}, [&](Humvee& h) {
                                   h.Turret = Child(&h, "turret", {0, 1.5f, 0});
                                   h.TurretRotationSpeed = 360.f;
                                   h.onStartFiring.Add([&] { opened = Time::time; });
                               });
    Transform& turret = unit->Turret->transform();
    RunUntil(2.5f);
    EXPECT_FALSE(unit->IsTrackingTarget());
    EXPECT_NEAR(math::Angle(turret.LocalRotation(), math::Identity()), 0.f, 0.01f) << "fixed until the firing point";

    RunUntil(3.2f);
    // The firing point is left unset here, and opening between 2.5 and 3.2 s matches the
    // second-to-last point.
    ASSERT_GT(opened, 2.5f);
    // At 360 degrees a second a quarter turn takes 0.25 s, so 0.4 s is enough to line up.
    RunUntil(opened + 0.4f);
    ASSERT_TRUE(unit->IsTrackingTarget());
    const Vec3 toFriend = friendUnit->transform().Position() - turret.Position();
    // DeltaAngle compares headings across the wrap at 180 degrees, where a plain difference could
    // be near 360.
    EXPECT_NEAR(math::DeltaAngle(YawOf(turret.Forward()), YawOf(toFriend)), 0.f, 2.f);

    // The protected friend dies while the vehicle still drives: it goes idle and drives on.
    Kill(friendUnit);
    Frames(1);
    EXPECT_FALSE(unit->IsTrackingTarget());
    EXPECT_EQ(unit->Target(), nullptr);
    const Quat held = turret.LocalRotation();
    // About 5 s after the start, beyond the 4 s that the path takes, so the vehicle must have
    // finished its drive without a target.
    RunUntil(opened + 2.f);
    EXPECT_NEAR(math::Angle(turret.LocalRotation(), held), 0.f, 0.01f);
    EXPECT_LT(math::Distance(unit->transform().Position(), {0, 0, 20}), 0.01f);
    EXPECT_FALSE(unit->hasStartedFiring);
}

}  // namespace
}  // namespace game::testing
