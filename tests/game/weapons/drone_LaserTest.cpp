/*
 * Checks the drone's targeting laser, its aim point and the short feedback shown on a hit or a
 * shot. Start and stop events raise and lower a subscriber count that decides whether the beam is
 * shown. While it is on, a frame casts a ray over the chosen layers and moves the line and the dot
 * to the result. The drone looks along +Z from the origin, so expected points can be read straight
 * from the wall's distance.
 */
#include <glm/geometric.hpp>

#include "drone_Fixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace game::testing {
namespace {

namespace Layers = engine::Layers;

class DroneLaserTest : public DroneFixture {
protected:
    void SetUp() override {
        DroneFixture::SetUp();
        // Physics settings are global, so changes made by other tests are put back before rays are
        // cast.
        engine::Physics::ResetSettings();
        MakeDrone();
        drone->PitchRange = {-90.f, 90.f};
        drone->pitch = 0.f;  // looking along +Z from the origin
        drone->LaserDistance = 500.f;
        // The mask has one bit per layer, so this one lets the ray hit terrain alone.
        drone->RayLayer = 1 << Layers::Terrain;
        Frames(1);
    }
    // The box is 2 units deep and centered on z, so its near face is at z - 1: a wall at 100 is
    // hit at 99.
    static void Wall(float z, int layer) {
        GameObject* go = GameObject::Create("Wall");
        go->SetLayer(layer);
        go->transform().SetPosition(Vec3(0.f, 0.f, z));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(20.f, 20.f, 2.f));
    }
    // False when either part is hidden, so it cannot prove that both are. The test below checks
    // them one by one for that.
    bool LaserShown() const { return drone->LaserLine->enabled() && drone->LaserPoint->activeSelf(); }
};

TEST_F(DroneLaserTest, TheLaserStaysOnWhileAnyGuidedMunitionNeedsIt) {
    EXPECT_FALSE(drone->LaserLine->enabled()) << "the beam starts hidden";
    // Two starts stand for two munitions in flight, so it takes two stops to bring the count back
    // to 0.
    drone->onStartLaser.Raise();
    drone->onStartLaser.Raise();
    EXPECT_TRUE(drone->UseLaser);
    EXPECT_TRUE(LaserShown());
    drone->onStopLaser.Raise();
    EXPECT_EQ(drone->LaserSubscribersCount, 1);
    EXPECT_TRUE(drone->UseLaser) << "the first explosion does not switch it off";
    EXPECT_TRUE(LaserShown());
    drone->onStopLaser.Raise();
    EXPECT_EQ(drone->LaserSubscribersCount, 0);
    EXPECT_FALSE(drone->UseLaser);
    EXPECT_FALSE(drone->LaserLine->enabled());
    EXPECT_FALSE(drone->LaserPoint->activeSelf());
}

TEST_F(DroneLaserTest, TheAimPointIsTheFirstHitOnTheRayLayersElseLaserDistanceOut) {
    const struct {
        const char* name;
        int wallLayer;  // -1: no wall
        Vec3 point;
        bool hit;
    } cases[] = {
        {"open sky", -1, {0.f, 0.f, 500.f}, false},
        {"wall on the ray layers", Layers::Terrain, {0.f, 0.f, 99.f}, true},
        {"wall on another layer", Layers::GroundUnits, {0.f, 0.f, 500.f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset removes the drone built in SetUp, so it is made and configured again for the
        // row.
        engine::Engine::Reset(3);
        MakeDrone();
        drone->PitchRange = {-90.f, 90.f};
        drone->pitch = 0.f;
        drone->LaserDistance = 500.f;
        drone->RayLayer = 1 << Layers::Terrain;
        if (c.wallLayer >= 0) Wall(100.f, c.wallLayer);
        Frames(1);
        drone->onStartLaser.Raise();
        // The beam is moved during a frame, so one must pass between the start event and the
        // checks.
        Frames(1);
        engine::RaycastHit hit;
        const Vec3 p = drone->GetPointDroneLooking(hit);
        EXPECT_LT(glm::distance(p, c.point), 1e-3f);
        EXPECT_EQ(hit.collider != nullptr, c.hit);
        EXPECT_LT(glm::distance(drone->HitPoint, c.point), 1e-3f) << "the laser follows the aim point";
        // The beam starts one unit below the drone, not at the camera itself.
        EXPECT_LT(glm::distance(drone->LaserLine->GetPosition(0), Vec3(0.f, -1.f, 0.f)), 1e-4f);
        EXPECT_LT(glm::distance(drone->LaserLine->GetPosition(1), c.point), 1e-3f);
        // The dot sits one unit back toward the camera.
        EXPECT_LT(glm::distance(drone->LaserPoint->transform().Position(), c.point - Vec3(0.f, 0.f, 1.f)), 1e-3f);
        // A miss has no surface normal to compare with. The wall's near face points back along -Z.
        if (c.hit) {
            EXPECT_LT(glm::distance(drone->LaserPoint->transform().Forward(), Vec3(0.f, 0.f, -1.f)), 1e-4f)
                << "the dot faces along the wall's normal";
        }
    }
}

TEST_F(DroneLaserTest, HitMarkerShowsForATenthOfASecondAndTheCrosshairPlaysItsState) {
    drone->HitEnemyHUD();
    EXPECT_TRUE(drone->Hit->activeSelf());
    // The checks at 0.05 s and 0.15 s keep clear of the 0.1 s limit, so frame rounding cannot
    // decide them.
    Seconds(0.05f);
    EXPECT_TRUE(drone->Hit->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(drone->Hit->activeSelf());

    // The second call comes while the state is already playing, and must still count as a new
    // play.
    drone->CurserAnimation();
    drone->CurserAnimation();
    EXPECT_TRUE(drone->CurserAnimator->isPlaying("curser"));
    EXPECT_EQ(drone->CurserAnimator->playCount(), 2) << "every shot restarts it";
}

}  // namespace
}  // namespace game::testing
