/*
 * Flies a drone along a path of child points and checks position, angles and current point at
 * chosen times. Points are added first, then a frame lets the path place the drone on the first
 * one, and raising the battle's play event starts the flight. Expected values come from distance
 * over speed.
 */
#include <glm/geometric.hpp>

#include "battle/GameManager.h"
#include "drone_Fixture.h"
#include "weapons/DroneCinematic.h"

namespace game::testing {
namespace {

class DroneCinematicTest : public DroneFixture {
protected:
    void SetUp() override {
        DroneFixture::SetUp();
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        MakeDrone();
        // The limits are opened wide so that clamping does not cut the path's angles, such as a
        // yaw of 350.
        drone->PitchRange = {-90.f, 90.f};
        drone->yawRange = {-720.f, 720.f};
        path = GameObject::Create("Path")->AddComponent<DroneCinematic>();
    }
    // The path takes its children as points in the order they are created, so the first call gives
    // index 0.
    void PathPoint(Vec3 position, Vec3 angles) {
        GameObject* p = GameObject::Create("P", &path->transform());
        p->transform().SetPosition(position);
        p->transform().SetEulerAngles(angles);
    }
    float DistanceTo(Vec3 p) const { return glm::distance(drone->transform().Position(), p); }

    GameManager* gm = nullptr;
    DroneCinematic* path = nullptr;
};

TEST_F(DroneCinematicTest, TheDroneWaitsAtTheFirstPointUntilTheBattleStarts) {
    PathPoint(Vec3(0.f, 20.f, 0.f), Vec3(10.f, 30.f, 0.f));
    PathPoint(Vec3(10.f, 20.f, 0.f), Vec3(10.f, 30.f, 0.f));
    // The play event is not raised, so a whole second must leave the drone on point 0.
    Seconds(1.f);
    EXPECT_LT(DistanceTo(Vec3(0.f, 20.f, 0.f)), 1e-4f);
    EXPECT_NEAR(drone->pitch, 10.f, 1e-3f);
    EXPECT_NEAR(drone->yaw, 30.f, 1e-3f);
}

TEST_F(DroneCinematicTest, EachLegFliesAtSpeedTurnsTheShortWayAndLoopsBack) {
    // 10 units apart at 5 units a second: 2 s a leg. The yaw goes 350 -> 10 the short way (+20).
    PathPoint(Vec3(0.f, 20.f, 0.f), Vec3(0.f, 350.f, 0.f));
    PathPoint(Vec3(10.f, 20.f, 0.f), Vec3(20.f, 10.f, 0.f));
    Frames(1);
    const float yaw0 = drone->yaw;  // 350 clamped into the range stays 350
    gm->onPlay.Raise();
    // Halfway through the 2 s leg: 5 of 10 units, 10 of the 20 degrees of yaw and 10 of the 20 of
    // pitch.
    Seconds(1.f);
    EXPECT_NEAR(DistanceTo(Vec3(5.f, 20.f, 0.f)), 0.f, 0.15f);
    EXPECT_NEAR(drone->yaw - yaw0, 10.f, 0.2f);
    EXPECT_NEAR(drone->pitch, 10.f, 0.2f);
    // The small extra over 2 s lets the arrival frame run, so the index has moved on.
    Seconds(1.05f);
    EXPECT_LT(DistanceTo(Vec3(10.f, 20.f, 0.f)), 0.2f);
    EXPECT_EQ(path->CurrentPointIndex, 1);
    Seconds(2.f);
    EXPECT_LT(DistanceTo(Vec3(0.f, 20.f, 0.f)), 0.2f) << "a looping path flies back to its start";
    EXPECT_EQ(path->CurrentPointIndex, 0);
}

TEST_F(DroneCinematicTest, APathThatDoesNotLoopStopsAtItsLastPointWithItsAngles) {
    path->IsLoop = false;
    PathPoint(Vec3(0.f, 20.f, 0.f), Vec3(0.f, 350.f, 0.f));
    PathPoint(Vec3(5.f, 20.f, 0.f), Vec3(20.f, 10.f, 0.f));
    Frames(1);
    const float yaw0 = drone->yaw;
    gm->onPlay.Raise();
    // The leg is 5 units, 1 s at speed 5, so the drone has about 3 s in which it could wrongly
    // move on. The tolerances are tight because it must rest exactly on the point.
    Seconds(4.f);
    EXPECT_LT(DistanceTo(Vec3(5.f, 20.f, 0.f)), 1e-3f);
    EXPECT_EQ(path->CurrentPointIndex, 1);
    EXPECT_NEAR(drone->yaw - yaw0, 20.f, 1e-3f) << "the whole turn, the short way";
    EXPECT_NEAR(drone->pitch, 20.f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
