#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "guns_Fixture.h"

namespace game::testing {
namespace {

class MissileTest : public GunsFixture {
protected:
    void SetUp() override {
        GunsFixture::SetUp();
        MakeHydra();
        MakeHellFire();
        Frames(1);
    }
    GameObject* Rocket(size_t i = 0) { return PooledCopy("Missle_hydra", i); }
    static HellFireMissle* Hellfire() { return FindObjectOfType<HellFireMissle>(); }
    // Turns the view (and so the laser point) by yaw degrees.
    void Look(float yaw) {
        drone->yaw = yaw;
        drone->TurnCameraPivot();
    }
};

TEST_F(MissileTest, BothLaunchersWaitTheirCoolDownAndPlayEmptyAtMostOncePerCoolDown) {
    for (MissileWeapon* w : {static_cast<MissileWeapon*>(hydra), static_cast<MissileWeapon*>(hellfire)}) {
        SCOPED_TRACE(w->ClassName());
        const size_t heard = audio->played().size();
        w->currentTime = 0.f;
        Seconds(1.9f);
        w->shootButton->onClick.Raise();
        EXPECT_EQ(w->Ammo, 5) << "too early: nothing, not even a sound";
        EXPECT_EQ(audio->played().size(), heard);
        Seconds(0.15f);
        w->shootButton->onClick.Raise();
        EXPECT_EQ(w->Ammo, 4);
        EXPECT_EQ(w->MisslesInAir, 1);

        w->Ammo = 0;
        const int empties = HeardCount("Empty");
        for (int i = 0; i < 270; ++i) {  // 4.5 s of presses, one a frame
            w->TryFire();
            Frames(1);
        }
        EXPECT_EQ(HeardCount("Empty") - empties, 2);
    }
}

TEST_F(MissileTest, TheDevelopmentKeysFireAndLog) {
    hydra->currentTime = hellfire->currentTime = 5.f;
    Log::BeginCapture();
    engine::Input::SetButton("X", true);
    engine::Input::SetButton("C", true);
    Frames(1);
    EXPECT_TRUE(Log::Contains("X pressed!"));
    Log::EndCapture();
    EXPECT_EQ(hydra->Ammo, 4);
    EXPECT_EQ(hellfire->Ammo, 4);
}

TEST_F(MissileTest, AKeyTappedFromCodeFiresAtOnceAndOnlyOutsideTheCoolDown) {
    hydra->currentTime = 5.f;
    engine::Input::Press("X", true);
    EXPECT_EQ(hydra->Ammo, 4) << "within the same frame";
    engine::Input::Press("X", false);
    Frames(1);
    EXPECT_EQ(hydra->Ammo, 4) << "the press is not taken again at the frame start";
    engine::Input::Press("X", true);
    engine::Input::Press("X", false);
    EXPECT_EQ(hydra->Ammo, 4) << "cooling down";
    EXPECT_EQ(hellfire->Ammo, 5) << "another weapon's key";
}

TEST_F(MissileTest, AnUnguidedRocketFliesStraightAlongTheViewAndAGuidedOneTurnsToTheLaser) {
    struct Case {
        bool laser;
        bool turns;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.laser);
        hydra->hasLaser = c.laser;
        hydra->currentTime = 5.f;
        Look(0.f);
        hydra->TryFire();
        GameObject* rocket = nullptr;
        for (size_t i = 0; i < 2; ++i)
            if (Rocket(i)->activeSelf()) rocket = Rocket(i);
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(drone->UseLaser, c.laser);
        const Vec3 start = rocket->transform().Position();
        Look(30.f);  // the laser point moves off to the right
        Seconds(1.f);
        const Vec3 moved = rocket->transform().Position() - start;
        if (c.turns) {
            EXPECT_GT(moved.x, 3.f);
            EXPECT_NEAR(glm::length(moved), 40.f, 4.f) << "LaserFollowSpeed";
        } else {
            EXPECT_NEAR(moved.x, 0.f, 0.01f);
            // Scaled by the step, as tuned: 80 x 0.02 = 1.6 units a second.
            EXPECT_NEAR(moved.z, 1.6f, 0.1f);
        }
        Seconds(9.2f);  // ten seconds in all: explodes in the air
        EXPECT_FALSE(rocket->activeSelf());
        EXPECT_EQ(hydra->MisslesInAir, 0);
        EXPECT_FALSE(drone->UseLaser);
    }
    EXPECT_EQ(HeardCount("Ground"), 0) << "timed-out rockets make no impact effects";
    EXPECT_EQ(hits, (std::vector<DamageResault>{DamageResault::None, DamageResault::None}));
}

TEST_F(MissileTest, TheLaserStaysOnUntilTheLastGuidedProjectileExplodes) {
    hydra->hasLaser = true;
    hydra->currentTime = 5.f;
    hydra->TryFire();
    Seconds(2.05f);
    hydra->TryFire();
    EXPECT_EQ(drone->LaserSubscribersCount, 2);
    Seconds(8.f);  // the first reaches its ten seconds
    EXPECT_EQ(hydra->MisslesInAir, 1);
    EXPECT_TRUE(drone->UseLaser);
    Seconds(2.1f);
    EXPECT_EQ(hydra->MisslesInAir, 0);
    EXPECT_FALSE(drone->UseLaser);
    EXPECT_EQ(drone->LaserSubscribersCount, 0);
}

// A rocket from the pool that struck a unit on its last flight and now ends by its timer
// reports no struck object: no impact effects, and the unit is not hit again.
TEST_F(MissileTest, AReusedRocketForgetsWhatItStruckLastTime) {
    GunTarget* unit = Target(Vec3(0.f, -1.f, 3.f), "Vehicle");
    hydra->currentTime = 5.f;
    hydra->TryFire();
    Seconds(0.5f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(HeardCount("Metal"), 1);
    const float afterFirst = unit->health->health;
    unit->gameObject()->transform().SetPosition(Vec3(0.f, -200.f, 0.f));
    Frames(2);

    for (int shot = 0; shot < 2; ++shot) {  // both copies of the pool fly once more
        Seconds(2.05f);
        hydra->TryFire();
    }
    Seconds(10.5f);
    EXPECT_EQ(hits.size(), 3u);
    EXPECT_EQ(HeardCount("Metal"), 1);
    EXPECT_EQ(unit->health->health, afterFirst);
}

TEST_F(MissileTest, AHellfireFallsFor800MillisecondsThenIgnites) {
    hellfire->currentTime = 5.f;
    hellfire->TryFire();
    Frames(1);
    HellFireMissle* m = Hellfire();
    ASSERT_NE(m, nullptr);
    engine::Rigidbody* body = m->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(m->state, HellFireMissle::kReleased);
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(HeardCount("Release"), 1);
    Seconds(0.75f);
    EXPECT_EQ(m->state, HellFireMissle::kReleased);
    EXPECT_EQ(HeardCount("Ignite"), 0);
    Seconds(0.05f);
    EXPECT_EQ(m->state, HellFireMissle::kIgnited);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(m->particle->gameObject()->activeSelf());
    EXPECT_TRUE(m->particle->isPlaying());
    EXPECT_EQ(HeardCount("Ignite"), 1);
    EXPECT_EQ(HeardCount("Motor"), 1);
}

TEST_F(MissileTest, AnUnguidedHellfireKeepsToItsLaunchPointAndAGuidedOneFollowsTheView) {
    struct Case {
        bool laser;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.laser);
        hellfire->hasLaser = c.laser;
        hellfire->currentTime = 5.f;
        Look(0.f);
        Frames(1);
        hellfire->TryFire();
        Frames(2);  // the missile starts and takes the point the view looks at (100 out)
        HellFireMissle* m = Hellfire();
        ASSERT_NE(m, nullptr);
        Look(40.f);
        Seconds(2.5f);
        const float x = m->transform().Position().x;
        if (c.laser)
            EXPECT_GT(x, 10.f);
        else
            EXPECT_LT(std::abs(x), 4.f);
        Destroy(m->gameObject());
        Frames(1);
    }
}

// The missile touches a unit while it still falls: it explodes at once (with the glitch after
// it), and the ignition 800 ms after launch finds it gone and does nothing.
TEST_F(MissileTest, AHellfireThatExplodesDuringItsFallIsNotIgnited) {
    GunTarget* unit = Target(Vec3(0.f, -1.f, 2.5f), "Vehicle");
    hellfire->currentTime = 5.f;
    hellfire->TryFire();
    Seconds(0.2f);
    EXPECT_EQ(Hellfire(), nullptr) << "destroyed after its explosion";
    EXPECT_EQ(hits, (std::vector<DamageResault>{DamageResault::DirectHit}));
    EXPECT_GT(Lost(unit), 0.f);
    EXPECT_EQ(hellfire->MisslesInAir, 0);
    EXPECT_EQ(ActiveCopies("MetalImpact"), 1);
    EXPECT_EQ(ActiveCopies("Explosion_Nuke"), 1);
    Seconds(1.f);
    EXPECT_EQ(HeardCount("Ignite"), 0);
    EXPECT_EQ(HeardCount("Motor"), 0);
    EXPECT_TRUE(glitch->IsGlitching()) << "Glitch(3, 0.5) after the impact";
    Seconds(3.f);
    EXPECT_FALSE(glitch->IsGlitching());
}

// A rocket that strikes the ground leaves one lasting scorch mark, a missile two (its crater is
// wide); one that strikes a vehicle leaves none.
TEST_F(MissileTest, RocketsAndMissilesScorchTheGroundTheyStrike) {
    const struct {
        const char* name;
        const char* tag;
        bool hellfire;
        int marks;
    } cases[] = {{"rocket on the ground", "Untagged", false, 1},
                 {"missile on the ground", "Untagged", true, 2},
                 {"rocket on a vehicle", "Vehicle", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GunTarget* unit = Target(Vec3(0.f, -1.f, 3.f), c.tag);
        const int before = ActiveCopies("Scorch");
        if (c.hellfire) {
            hellfire->currentTime = 5.f;
            hellfire->TryFire();
        } else {
            hydra->currentTime = 5.f;
            hydra->TryFire();
        }
        Seconds(0.5f);
        EXPECT_EQ(ActiveCopies("Scorch") - before, c.marks);
        Destroy(unit->gameObject());
        Seconds(2.1f);  // both launchers ready again
    }
}

}  // namespace
}  // namespace game::testing
