#include <cmath>

#include "bot_Fixture.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace game::testing {
namespace {

using engine::Input;

class BotPilotTest : public BotFixture {
protected:
    // A point seen from the drone's camera at these view angles, `range` units away.
    Vec3 Seen(float yaw, float pitch, float range) const {
        return mainCamera->transform().Position() + math::Euler(pitch, yaw, 0.f) * math::Forward * range;
    }
};

TEST_F(BotPilotTest, ViewAnglesMatchTheDroneConvention) {
    for (const ViewAngles a :
         {ViewAngles{0.f, 0.f}, ViewAngles{45.f, 20.f}, ViewAngles{-30.f, -10.f}, ViewAngles{170.f, 60.f}}) {
        const ViewAngles back = AnglesOf(math::Euler(a.pitch, a.yaw, 0.f) * math::Forward);
        EXPECT_NEAR(back.yaw, a.yaw, 1e-3f);
        EXPECT_NEAR(back.pitch, a.pitch, 1e-3f);
    }
}

TEST_F(BotPilotTest, LookConvergesOntoTargetsAtSeveralAnglesAndSettings) {
    const struct {
        const char* name;
        float yaw, pitch;
        Quality quality;
        bool invertX, invertY;
        float sensitivity;
    } cases[] = {
        {"right and down", 45.f, 30.f, Quality::Medium, false, false, 0.5f},
        {"left and up", -25.f, -20.f, Quality::Low, false, false, 0.5f},
        {"inverted, slow thumb", 55.f, 10.f, Quality::Ultra, true, true, 0.2f},
        {"straight down the range", 0.f, 58.f, Quality::High, false, true, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh battle per case
        SetUp();
        Settings& s = Settings::Current();
        s.Quality = c.quality;
        s.InvertX = c.invertX;
        s.InvertY = c.invertY;
        s.AimingSensitivity = c.sensitivity;
        Frames(1);
        const Vec3 at = Seen(c.yaw, c.pitch, 60.f);
        Unit(Kind::Soldier, at);
        Pilot();
        float lastYaw = drone->yaw, lastPitch = drone->pitch, biggestStep = 0.f;
        int frames = 0;
        while (ViewError(at) > 0.3f && frames < 60) {
            Frames(1);
            ++frames;
            biggestStep = std::max({biggestStep, std::abs(drone->yaw - lastYaw), std::abs(drone->pitch - lastPitch)});
            lastYaw = drone->yaw;
            lastPitch = drone->pitch;
        }
        EXPECT_LT(frames, 30) << "error left " << ViewError(at);
        EXPECT_LE(biggestStep, 6.f + 1e-3f) << "no faster than a thumb";
    }
}

TEST_F(BotPilotTest, LookHoldsAtTheClampsAndStopsPushing) {
    const struct {
        const char* name;
        float yaw, pitch;
        float heldYaw, heldPitch;
    } cases[] = {
        {"far right", 120.f, 10.f, 60.f, 10.f},
        {"far left", -80.f, 0.f, -30.f, 0.f},
        {"below the range", 20.f, 80.f, 20.f, 60.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh battle per case
        SetUp();
        Frames(1);
        Unit(Kind::Soldier, Seen(c.yaw, c.pitch, 50.f));
        AutoPilot* pilot = Pilot();
        pilot->OutOfReachSeconds = 100.f;  // no vantage point to go to anyway: stay put
        float maxYaw = -1e9f, minYaw = 1e9f;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            maxYaw = std::max(maxYaw, drone->yaw);
            minYaw = std::min(minYaw, drone->yaw);
        }
        EXPECT_NEAR(drone->yaw, c.heldYaw, 0.05f);
        EXPECT_NEAR(drone->pitch, c.heldPitch, 0.05f);
        EXPECT_GE(minYaw, drone->yawRange.x);
        EXPECT_LE(maxYaw, drone->yawRange.y);
        EXPECT_FALSE(pilot->OnTarget());
        EXPECT_NEAR(Input::GetAxis(Drone::kLookX), 0.f, 0.05f) << "no pushing against the end";
    }
}

TEST_F(BotPilotTest, SoldiersGetTheGunAndNoMissileWhileItHasAmmunition) {
    MakeGun(60);
    MakeHydra(5);
    MakeHellFire(5);
    Frames(1);
    Entity* soldier = Unit(Kind::Soldier, {8.f, 0.f, 40.f});
    Pilot();
    Seconds(4.f);
    EXPECT_LT(gun->Ammo, 60);
    EXPECT_LT(soldier->health->health, 1000.f) << "the bullets land";
    EXPECT_EQ(hydra->Ammo, 5);
    EXPECT_EQ(hellfire->Ammo, 5);

    // Dry gun: now a launcher may go (the Hellfire: the soldier is beyond the rockets' reach),
    // on a soldier the launchers can still finish.
    gun->Ammo = 0;
    soldier->health->health = 100.f;
    Seconds(3.f);
    EXPECT_LT(hydra->Ammo + hellfire->Ammo, 10);
}

TEST_F(BotPilotTest, TheGunLeadsACrossingSoldier) {
    MakeGun(200);
    Frames(1);
    Vec3 at{-20.f, 0.f, 50.f};
    Entity* soldier = Unit(Kind::Soldier, at);
    const Vec3 walk{6.f, 0.f, 0.f};  // five units in a bullet's flight time: aimed at, it misses
    Pilot();
    for (int i = 0; i < 240; ++i) {
        at += walk * kFrame;
        soldier->transform().SetPosition(at);
        Frames(1);
    }
    EXPECT_LT(gun->Ammo, 200);
    EXPECT_LT(soldier->health->health, 1000.f);
}

// Far enough that many rounds would leave before the first lands: the pilot stops once those in
// the air are enough, and leads a walker so that the few it sends hit.
TEST_F(BotPilotTest, TheGunKillsASoldierWithLittleMoreThanTheRoundsItTakes) {
    const struct {
        const char* name;
        Vec3 from, walk;
    } cases[] = {
        {"standing", {10.f, 0.f, 70.f}, {0.f, 0.f, 0.f}},
        {"walking in", {-8.f, 0.f, 80.f}, {0.5f, 0.f, -2.f}},
        {"crossing", {-20.f, 0.f, 60.f}, {2.5f, 0.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh battle per case
        SetUp();
        MakeGun(100);
        Frames(1);
        const float damage = float(gun->DamageAmount);
        Vec3 at = c.from;
        const Ref<Entity> soldier = Unit(Kind::Soldier, at, 3.f * damage);
        Pilot();
        const auto dead = [&] { return !soldier || soldier->health->isDead; };
        for (int frame = 0; frame < 600 && !dead(); ++frame) {
            at += c.walk * kFrame;
            soldier->transform().SetPosition(at);
            Frames(1);
        }
        ASSERT_TRUE(dead()) << "health left " << soldier->health->health;
        EXPECT_LE(100 - gun->Ammo, 5) << "three hits needed";
        Seconds(1.f);
        EXPECT_FALSE(gun->isFiring);
    }
}

TEST_F(BotPilotTest, ATankGetsAHellfireRiddenOnTheLaserAndNoBullets) {
    MakeGun(60);
    MakeHydra(5);
    MakeHellFire(5);
    Frames(1);
    Entity* tank = Unit(Kind::Tank, {-6.f, 0.f, 45.f});
    AutoPilot* pilot = Pilot();
    Seconds(2.5f);  // both launchers start their battle cooling down
    EXPECT_EQ(hellfire->Ammo, 4) << "one Hellfire once it is ready";
    EXPECT_EQ(hydra->Ammo, 5) << "no rocket while the missile is on its way";
    EXPECT_TRUE(drone->UseLaser);
    Seconds(5.f);
    EXPECT_LT(tank->health->health, 1000.f);
    EXPECT_EQ(gun->Ammo, 60);
    EXPECT_EQ(pilot->Target(), tank);
}

// Unguided rockets crawl and burn out a few units from the pod: a truck beyond that gets none;
// one within it gets them, pointed from the pod (below the view), and they land.
TEST_F(BotPilotTest, UnguidedRocketsOnlyWithinTheirReachAndPointedFromThePod) {
    const struct {
        const char* name;
        Vec3 at;
        int fired;
    } cases[] = {
        {"out of reach", {6.f, 0.f, 50.f}, 0},
        {"within reach", {3.f, 3.f, 10.f}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh battle per case
        SetUp();
        MakeHydra(2);
        Frames(1);
        Entity* truck = Unit(Kind::Truck, c.at);
        Pilot();
        Seconds(14.f);
        EXPECT_EQ(2 - hydra->Ammo, c.fired);
        EXPECT_EQ(truck->health->health, 1000.f - float(c.fired * hydra->DamageAmount)) << "every one hits";
    }
}

// The rounds burst at the end of their flight: a soldier beyond it is waited for, not showered.
TEST_F(BotPilotTest, TheGunWaitsForASoldierBeyondItsRoundsFlight) {
    MakeGun(100);
    Frames(1);
    Vec3 at{0.f, 0.f, 230.f};
    Entity* soldier = Unit(Kind::Soldier, at, 30.f);
    Pilot();
    Seconds(2.f);
    EXPECT_EQ(gun->Ammo, 100) << "out of reach";
    for (int frame = 0; frame < 900 && gun->Ammo == 100; ++frame) {
        at.z -= 12.f * kFrame;
        soldier->transform().SetPosition(at);
        Frames(1);
    }
    const GunBullet* round = PooledCopy("GunBullet")->GetComponent<GunBullet>();
    EXPECT_LE(glm::distance(gun->BulletSpawnPoint->transform().Position(), at), round->speed * round->lifeTime)
        << "first round once within the rounds' flight";
    EXPECT_GT(glm::distance(gun->BulletSpawnPoint->transform().Position(), at), 150.f) << "and not much later";
}

// The gun's sight ray meets triggers the pilot's own look passes through: a trigger crossing the
// view would swallow the rounds. The pilot holds fire until the sight clears.
TEST_F(BotPilotTest, TheGunHoldsWhileSomethingCrossesItsSight) {
    MakeGun(60);
    Frames(1);
    const Vec3 at{0.f, 0.f, 40.f};
    Entity* soldier = Unit(Kind::Soldier, at);
    GameObject* rocket = GameObject::Create("Trigger");
    rocket->SetLayer(engine::Layers::Default);
    auto* sphere = rocket->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(2.f);
    sphere->SetIsTrigger(true);
    rocket->transform().SetPosition(glm::mix(mainCamera->transform().Position(), at, 0.5f));
    AutoPilot* pilot = Pilot();
    Seconds(2.f);
    EXPECT_TRUE(pilot->OnTarget()) << "aimed all the same";
    EXPECT_EQ(gun->Ammo, 60);
    rocket->SetActive(false);
    Seconds(2.f);
    EXPECT_LT(gun->Ammo, 60);
    EXPECT_LT(soldier->health->health, 1000.f) << "the rounds land once it has passed";
}

// Enemy missiles are neither side's: the pilot finds them among the battle's elements, puts the
// stream ahead of one diving at the friend and keeps firing: one round in the air is no promise.
TEST_F(BotPilotTest, TheGunShootsDownAMissileDivingAtTheFriend) {
    MakeGun(200);
    Frames(1);
    Friend({0.f, 0.f, 40.f});
    Entity* soldier = Unit(Kind::Soldier, {-3.f, 0.f, 38.f});
    Vec3 at{20.f, 30.f, 70.f};
    const Ref<Entity> missile = Unit(Kind::Missile, at, 10.f);
    ASSERT_EQ(registry->GameElements().size(), 1u);
    AutoPilot* pilot = Pilot();
    const Vec3 dive = glm::normalize(Vec3(0.f, 0.f, 40.f) - at) * 12.f;
    int frame = 0;
    for (; frame < 300 && missile; ++frame) {
        at += dive * kFrame;
        missile->transform().SetPosition(at);
        Frames(1);
        if (missile) {
            EXPECT_EQ(pilot->Target(), missile.Get()) << "the missile before the soldier";
        }
    }
    EXPECT_FALSE(missile) << "shot down";
    EXPECT_GT(glm::distance(at, Vec3(0.f, 0.f, 40.f)), 5.f) << "before it reached the friend";
    Seconds(0.5f);
    EXPECT_EQ(pilot->Target(), soldier);
}

// A missile whose launcher's hit lands anyway is worth only a short burst, a Scud's far more.
TEST_F(BotPilotTest, RoundsSpentOnAMissileFollowWhatItsDownfallSaves) {
    const struct {
        const char* name;
        Kind kind;
        int rounds;
    } cases[] = {
        {"the helicopter's", Kind::HeliMissile, 3},
        {"the Scud's", Kind::ScudMissile, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // a fresh battle per case
        SetUp();
        MakeGun(200);
        Frames(1);
        Unit(c.kind, {0.f, 25.f, 60.f}, 1e6f);  // never comes down: every round is counted
        AutoPilot* pilot = Pilot();
        Seconds(10.f);
        EXPECT_EQ(200 - gun->Ammo, c.rounds);
        EXPECT_EQ(pilot->Target(), nullptr) << "let go";
    }
}

// The last Hellfire is on its way and will do: the gun, chosen now that the rack is empty, holds
// until the beam goes out.
TEST_F(BotPilotTest, TheGunHoldsWhileAHellfireThatWillDoRidesTheLaser) {
    MakeGun(60);
    gun->DamageAmount = 1;  // far too weak to be worth it on armour
    MakeHellFire(1);
    Frames(1);
    const Ref<Entity> tank = Unit(Kind::Tank, {-6.f, 0.f, 45.f}, float(hellfire->DamageAmount) - 5.f);
    Pilot();
    Seconds(2.5f);
    ASSERT_EQ(hellfire->Ammo, 0);
    ASSERT_TRUE(drone->UseLaser);
    for (int i = 0; i < 600 && tank; ++i) {
        Frames(1);
        if (drone->UseLaser) {
            ASSERT_EQ(gun->Ammo, 60) << "no round while the Hellfire rides";
        }
    }
    EXPECT_FALSE(tank) << "the Hellfire did it";
}

TEST_F(BotPilotTest, TargetOutOfReachMovesTheDroneToAVantagePointThatSeesIt) {
    GameObject* managerObject = GameObject::Create("DroneManager");
    managerObject->SetActive(false);
    GameObject::Create("PointA", &managerObject->transform())->transform().SetPosition({0.f, 10.f, 0.f});
    GameObject::Create("PointB", &managerObject->transform())->transform().SetPosition({0.f, 10.f, -100.f});
    managerObject->AddComponent<DroneManager>();
    managerObject->SetActive(true);
    Frames(1);
    const Vec3 behind{0.f, 0.f, -50.f};  // yaw 180 from A, straight ahead from B
    Unit(Kind::Soldier, behind);
    Pilot();
    Seconds(2.5f);
    EXPECT_NEAR(glm::distance(drone->transform().Position(), Vec3(0.f, 10.f, -100.f)), 0.f, 1e-3f);
    EXPECT_LT(ViewError(behind), 0.5f);
}

TEST_F(BotPilotTest, AWallInTheWayMovesTheDroneToAPointWithAClearView) {
    GameObject* managerObject = GameObject::Create("DroneManager");
    managerObject->SetActive(false);
    GameObject::Create("PointA", &managerObject->transform())->transform().SetPosition({0.f, 10.f, 0.f});
    GameObject::Create("PointB", &managerObject->transform())->transform().SetPosition({25.f, 10.f, 0.f});
    managerObject->AddComponent<DroneManager>();
    managerObject->SetActive(true);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0.f, 5.f, 30.f});
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vec3(10.f, 10.f, 1.f));
    Frames(1);
    Entity* soldier = Unit(Kind::Soldier, {0.f, 0.f, 60.f});
    AutoPilot* pilot = Pilot();
    Seconds(2.5f);
    EXPECT_NEAR(glm::distance(drone->transform().Position(), Vec3(25.f, 10.f, 0.f)), 0.f, 1e-3f);
    EXPECT_EQ(pilot->Target(), soldier);
    EXPECT_TRUE(pilot->OnTarget());
}

TEST_F(BotPilotTest, ATargetNoPointReachesIsLeftForOneThatCanBeShot) {
    Frames(1);
    Friend({0.f, 0.f, -40.f});
    Unit(Kind::Soldier, {0.f, 0.f, -45.f});  // nearest to the friend, but behind the drone
    Entity* ahead = Unit(Kind::Soldier, {10.f, 0.f, 60.f});
    AutoPilot* pilot = Pilot();
    Seconds(2.f);
    EXPECT_EQ(pilot->Target(), ahead);
    EXPECT_LT(ViewError(AimPointOf(*ahead)), 0.5f);
}

TEST_F(BotPilotTest, TheBattleEndLetsGoOfEverything) {
    MakeGun(60);
    Frames(1);
    Unit(Kind::Soldier, {0.f, 0.f, 40.f});
    Pilot();
    Seconds(1.5f);
    ASSERT_TRUE(gun->isFiring);
    gm->OnEnd.Raise(GameResult::LooseFriendDie);
    const int left = gun->Ammo;
    Seconds(1.f);
    EXPECT_FALSE(gun->isFiring);
    EXPECT_EQ(gun->Ammo, left);
    EXPECT_EQ(Input::GetAxis(Drone::kLookX), 0.f);
    EXPECT_EQ(Input::GetAxis(Drone::kLookY), 0.f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The pilot looks, chooses and aims every frame of a busy field without touching the heap.
TEST_F(BotPilotTest, ThinkingAndAimingAllocateNothingOnceWarm) {
    if (!alloc_count::Available()) GTEST_SKIP() << "allocations cannot be counted in this build";
    MakeGun(500);
    MakeHydra(3);
    Frames(1);
    Friend({0.f, 0.f, 30.f});
    for (int i = 0; i < 6; ++i) Unit(Kind::Soldier, {float(i) * 3.f - 8.f, 0.f, 45.f + float(i)}, 1e6f);
    Unit(Kind::Jammer, {20.f, 0.f, 60.f}, 1e6f);
    Unit(Kind::Destroyer, {-20.f, 0.f, 80.f}, 1e6f);
    Unit(Kind::Missile, {5.f, 30.f, 70.f}, 1e6f);
    AutoPilot* pilot = Pilot();
    pilot->ThinkInterval = 0.f;  // a full think every frame
    Frames(3);                   // warm: the pilot starts, the axes exist
    alloc_count::Arm();
    for (int i = 0; i < 30; ++i) pilot->Update();
    EXPECT_EQ(alloc_count::Disarm(), 0);
    EXPECT_NE(pilot->Target(), nullptr);
}

}  // namespace
}  // namespace game::testing
