#include <vector>

#include "engine/physics/SphereCollider.h"
#include "guns_Fixture.h"

namespace game::testing {
namespace {

class GunTest : public GunsFixture {
protected:
    void SetUp() override {
        GunsFixture::SetUp();
        MakeGun();
        gun->onFire.Add([this] { shotFrames.push_back(frame); });
        Frames(1);
    }
    // Steps n frames of dt, counting them from 0 at the first.
    void Run(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i, ++frame) Frames(1, dt);
    }

    int frame = 0;
    std::vector<int> shotFrames;
};

TEST_F(GunTest, HoldingTheButtonFiresAtOnceThenOncePerIntervalRoundedUpToAFrame) {
    struct Case {
        float dt;
        std::vector<int> shots;
    };
    // 8 x 1/60 s is the first sum to reach 0.133 s; at 30 Hz it is 4 frames.
    for (const Case& c : {Case{1.f / 60.f, {0, 8, 16}}, Case{1.f / 30.f, {0, 4, 8}}}) {
        SCOPED_TRACE(c.dt);
        gun->_time = std::numeric_limits<float>::max();
        shotFrames.clear();
        frame = 0;
        gunButton->onPointerDown.Raise();
        Run(c.shots.back() + 1, c.dt);
        gunButton->onPointerUp.Raise();
        Run(c.shots.back(), c.dt);
        EXPECT_EQ(shotFrames, c.shots);
    }
    EXPECT_EQ(HeardCount("Shot1"), 3) << "the firing sounds take turns";
    EXPECT_EQ(HeardCount("Shot2"), 3);
}

TEST_F(GunTest, TheAimLooksPastOurOwnRoundsAndRocketsButNotPastAnEnemyMissile) {
    Target(Vec3(0.f, 0.f, 30.f));
    GameObject* rocket = GameObject::Create("OwnRocket");
    rocket->SetLayer(engine::Layers::Projectiles);
    rocket->transform().SetPosition(Vec3(0.f, 0.f, 10.f));
    auto* sphere = rocket->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    Frames(1);
    EXPECT_NEAR(gun->AimPoint().z, 29.f, 0.01f) << "the rocket in the view does not catch the aim";

    rocket->SetLayer(engine::Layers::Default);  // an enemy missile is a target like any other
    Frames(1);
    EXPECT_NEAR(gun->AimPoint().z, 9.5f, 0.01f);
}

TEST_F(GunTest, ReleasingAndPressingAgainDoesNotBeatTheInterval) {
    gun->onStartShoting.Raise();
    Run(1);
    gun->onStopShoting.Raise();
    Run(2);
    gun->onStartShoting.Raise();
    Run(8);
    EXPECT_EQ(shotFrames, (std::vector<int>{0, 8}));
}

TEST_F(GunTest, TheZKeyHoldsTheTriggerAndLogs) {
    Log::BeginCapture();
    engine::Input::SetButton("Z", true);
    Run(1);
    EXPECT_TRUE(gun->isFiring);
    engine::Input::SetButton("Z", false);
    Run(1);
    EXPECT_FALSE(gun->isFiring);
    EXPECT_TRUE(Log::Contains("Z pressed!"));
    EXPECT_TRUE(Log::Contains("Z released"));
    Log::EndCapture();
    EXPECT_EQ(shotFrames, (std::vector<int>{0}));
}

// The pilot's way: the key pressed from code holds the trigger at once, as a finger on the button
// does, and its frame-start edge does not press it again; a switched-off gun does not hear it.
TEST_F(GunTest, TheZKeyPressedFromCodeHoldsTheTriggerAtOnceLikeTheButton) {
    Log::BeginCapture();
    engine::Input::Press("Z", true);
    EXPECT_TRUE(gun->isFiring);
    Run(9);
    engine::Input::Press("Z", false);
    EXPECT_FALSE(gun->isFiring);
    Run(9);
    EXPECT_FALSE(Log::Contains("Z pressed!"));
    Log::EndCapture();
    EXPECT_EQ(shotFrames, (std::vector<int>{0, 8}));

    gun->SetEnabled(false);
    engine::Input::Press("Z", true);
    EXPECT_FALSE(gun->isFiring);
    engine::Input::Press("Z", false);
}

TEST_F(GunTest, WithNoAmmunitionHoldingOnlyPlaysTheEmptySoundOncePerInterval) {
    gun->Ammo = 0;
    gun->onStartShoting.Raise();
    Run(16);
    EXPECT_EQ(HeardCount("Empty"), 2);
    EXPECT_TRUE(shotFrames.empty());
    EXPECT_EQ(gun->MisslesInAir, 0);
    EXPECT_EQ(ActiveCopies("GunBullet"), 0);
}

TEST_F(GunTest, TheEndOfTheBattleStopsFireWhileTheButtonIsHeld) {
    gunButton->onPointerDown.Raise();
    Run(9);
    ASSERT_EQ(shotFrames.size(), 2u);
    gm->OnEnd.Raise(GameResult::LooseFriendDie);
    Run(30);
    EXPECT_FALSE(gun->isFiring);
    EXPECT_EQ(shotFrames.size(), 2u);
}

// More bullets asked for than the pool holds: the round is spent, but no bullet is counted as
// in flight, so the gun still runs empty once the others have exploded.
TEST_F(GunTest, AnExhaustedBulletPoolDropsTheShotWithoutCountingItInFlight) {
    gun->Ammo = int(bulletPoolSize) + 1;
    for (int i = 0; i <= bulletPoolSize; ++i) gun->TryFire();
    EXPECT_EQ(gun->Ammo, 0);
    EXPECT_EQ(gun->MisslesInAir, bulletPoolSize);
    EXPECT_EQ(ActiveCopies("GunBullet"), bulletPoolSize);
    EXPECT_FALSE(gun->IsEmpty());
    Seconds(3.1f);  // open sky: every bullet ends by its lifetime
    EXPECT_EQ(gun->MisslesInAir, 0);
    EXPECT_TRUE(gun->IsEmpty());
}

}  // namespace
}  // namespace game::testing
