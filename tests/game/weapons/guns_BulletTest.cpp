#include "guns_Fixture.h"

namespace game::testing {
namespace {

class BulletTest : public GunsFixture {
protected:
    void SetUp() override {
        GunsFixture::SetUp();
        MakeGun();
    }
    GameObject* Bullet() { return PooledCopy("GunBullet"); }
    // The one "gun_impact" that is showing, or null.
    GameObject* GunImpact() {
        for (const Ref<GameObject>& c : pools->GetPoolObject("gun_impact")->AllPooledObjectsList)
            if (c && c->activeSelf()) return c.Get();
        return nullptr;
    }
};

TEST_F(BulletTest, ABulletStrikesWhatItsPathCheckMeetsAndExplodesAtTheHitPoint) {
    GunTarget* enemy = Target(Vec3(0.f, 0.f, 30.f));
    Frames(1);
    gun->TryFire();
    ASSERT_EQ(ActiveCopies("GunBullet"), 1);
    Seconds(0.7f);  // 30 units at 60 a second
    EXPECT_EQ(ActiveCopies("GunBullet"), 0) << "back in its pool";
    EXPECT_EQ(gun->MisslesInAir, 0);
    EXPECT_EQ(hits, (std::vector<DamageResault>{DamageResault::DirectHit}));
    EXPECT_GT(Lost(enemy), 0.f);
    // "Enemy": flesh and ground, then the gun's impact mark where the ray struck the box.
    EXPECT_EQ(HeardCount("Flesh"), 1);
    EXPECT_EQ(HeardCount("Ground"), 1);
    GameObject* mark = GunImpact();
    ASSERT_NE(mark, nullptr);
    const Vec3 at = mark->transform().Position();
    EXPECT_NEAR(at.z, 29.f, 0.01f) << "the box's near face, not the bullet's position";
}

// The struck unit is not on the gun's damage layers and nothing else is near: the direct hit is
// still reported as one, and the hit marker shows.
TEST_F(BulletTest, ADirectHitOutsideTheDamageLayersStillCountsAsAHit) {
    gun->DamagableLayer = 1 << engine::Layers::Props;
    GunTarget* enemy = Target(Vec3(0.f, 0.f, 30.f));
    Frames(1);
    gun->TryFire();
    for (int i = 0; i < 60 && hits.empty(); ++i) Frames(1);
    ASSERT_EQ(hits, (std::vector<DamageResault>{DamageResault::DirectHit}));
    EXPECT_GT(Lost(enemy), 0.f);
    EXPECT_TRUE(drone->Hit->activeSelf());
}

TEST_F(BulletTest, APathCheckThatTouchesAnotherBulletPassesOn) {
    GunTarget* enemy = Target(Vec3(0.f, 0.f, 30.f));
    // Another bullet (on the bullet's ray layers) sits in the way, below the view's aim ray.
    GameObject* other = GameObject::Create("OtherBullet");
    other->SetTag("Bullet");
    other->SetLayer(engine::Layers::GroundUnits);
    other->transform().SetPosition(Vec3(0.f, -0.6f, 12.f));
    other->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.6f));
    Frames(1);
    gun->TryFire();
    Seconds(0.7f);
    EXPECT_EQ(hits, (std::vector<DamageResault>{DamageResault::DirectHit}));
    EXPECT_GT(Lost(enemy), 0.f);
}

TEST_F(BulletTest, OpenSkyEndsTheFlightAfterItsLifetimeWhereTheBulletIs) {
    GunTarget* near180 = Target(Vec3(0.f, -1.f, 181.f), "Untagged", engine::Layers::Props);
    near180->gameObject()->transform().SetPosition(Vec3(3.f, -1.f, 180.f));  // off the line of flight
    Frames(1);
    gun->TryFire();
    Seconds(2.95f);
    ASSERT_TRUE(Bullet()->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(Bullet()->activeSelf());
    EXPECT_NEAR(Bullet()->transform().Position().z, 180.f, 2.f);
    EXPECT_EQ(gun->MisslesInAir, 0);
    EXPECT_EQ(HeardCount("Ground"), 0) << "no struck object, no impact effects";
    EXPECT_EQ(GunImpact(), nullptr);
    EXPECT_GT(Lost(near180), 0.f) << "the explosion still damages within its radius";
}

// The aim ray sees a prop the bullet's path check cannot: the bullet flies through and ends just
// past the aim point. Its pooled copy struck an enemy on its last flight; this explosion must be
// at its own position, not at that earlier point.
TEST_F(BulletTest, ABulletThatMissesEndsOneUnitPastItsAimPointAtItsOwnPosition) {
    bulletPoolSize = 1;
    TearDown();
    SetUp();
    GunTarget* first = Target(Vec3(0.f, 0.f, 20.f));
    Frames(1);
    gun->TryFire();
    Seconds(0.5f);
    ASSERT_GT(Lost(first), 0.f);
    Destroy(first->gameObject());
    GunTarget* prop = Target(Vec3(0.f, 0.f, 41.f), "Untagged", engine::Layers::Props);
    Frames(10);
    const float before = prop->health->health;

    gun->TryFire();
    Seconds(1.f);
    ASSERT_FALSE(Bullet()->activeSelf());
    const Vec3 end = Bullet()->transform().Position();
    const float aimDistance = glm::length(Vec3(0.f, 0.f, 40.f) - Vec3(0.f, -1.f, 0.f));
    const float flown = glm::length(end - Vec3(0.f, -1.f, 0.f));
    EXPECT_GT(flown, aimDistance + 1.f);
    EXPECT_LT(flown, aimDistance + 1.f + 60.f * Time::fixedDeltaTime + 0.01f);
    EXPECT_LT(prop->health->health, before) << "exploded beside the prop, not back at the first impact";
    EXPECT_EQ(gun->MisslesInAir, 0);
}

}  // namespace
}  // namespace game::testing
