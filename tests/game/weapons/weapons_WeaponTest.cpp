/*
 * Checks the steps that weapons share, using the fixture's test gun: spending a round, reporting
 * an impact, dealing the explosion's damage and telling when the weapon is empty. Shoot() lowers
 * Ammo and raises MisslesInAir, Damage() lowers MisslesInAir again, and IsEmpty() reads both.
 * Listeners added in SetUp() record the shots and hit results that the tests compare.
 */
#include <vector>

#include "services/Vibrator.h"
#include "weapons_Fixture.h"

namespace game::testing {
namespace {

class WeaponTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        Equip();
        // Taken after Equip(), so the gun already has its values and place in the battle when the
        // listeners are attached.
        gun = weapons[0];
        manager->onWeaponFire.Add([this](WeaponType t) { fired.push_back(t); });
        gun->onFireHitted.Add([this](const DamageInfo& r) { hits.push_back(r.Resault); });
    }
    std::vector<VibrationCall> Vibrations() const {
        // The cast is unchecked and relies on the fixture having installed a RecordingVibrator.
        return static_cast<RecordingVibrator*>(vibrate->vibrator.get())->calls();
    }

    TestWeapon* gun = nullptr;
    std::vector<WeaponType> fired;
    std::vector<DamageResault> hits;
};

TEST_F(WeaponTest, AShotUsesARoundShowsItAndRunsTheSharedFireStep) {
    gun->Ammo = 2;
    ASSERT_TRUE(gun->Shoot());
    EXPECT_EQ(gun->Ammo, 1);
    EXPECT_EQ(gun->AmmoCount->text, "1");
    EXPECT_EQ(drone->CurserAnimator->playCount(), 1);
    EXPECT_EQ(gun->MisslesInAir, 1) << "onFire ran Fire";
    EXPECT_EQ(fired, (std::vector<WeaponType>{WeaponType::Gun}));
    EXPECT_EQ(Vibrations(), (std::vector<VibrationCall>{{250, 90, true}}));
    EXPECT_TRUE(Heard().empty());

    gun->Ammo = 0;
    EXPECT_FALSE(gun->Shoot());
    EXPECT_EQ(Heard(), (std::vector<std::string>{At("Empty", 0.3f)}));
    EXPECT_EQ(gun->Ammo, 0);
    EXPECT_EQ(gun->MisslesInAir, 1);
    EXPECT_EQ(fired.size(), 1u) << "an empty weapon fires nothing";
    EXPECT_EQ(drone->CurserAnimator->playCount(), 1);
}

TEST_F(WeaponTest, AnImpactExplodesReportsTheResultAndShowsTheHitMarkerOnlyForADamage) {
    TargetUnit* enemy = Enemy(Vec3(0.f, 0.f, 30.f));
    enemy->gameObject()->SetTag("Enemy");
    Frames(1);
    // No shot is fired here, so the count is set by hand; the two impacts below bring it from 2 to
    // 1 and then to 0.
    gun->MisslesInAir = 2;

    gun->Damage(Vec3(0.f, 0.f, 30.f), enemy->gameObject());
    EXPECT_EQ(gun->MisslesInAir, 1);
    EXPECT_EQ(gun->impacts, (std::vector<std::string>{"Enemy"}));
    EXPECT_EQ(hits, (std::vector<DamageResault>{DamageResault::DirectHit}));
    EXPECT_LT(enemy->health->health, 100.f);
    EXPECT_TRUE(drone->Hit->activeSelf());
    // The marker has to be gone before the second impact, or the last check could not tell an old
    // marker from a new one.
    Seconds(0.2f);
    EXPECT_FALSE(drone->Hit->activeSelf());

    gun->Damage(Vec3(0.f, -500.f, 0.f), nullptr);  // timed out in the sky
    EXPECT_EQ(gun->MisslesInAir, 0);
    EXPECT_EQ(gun->impacts.size(), 1u) << "no struck object, no impact effects";
    EXPECT_EQ(hits, (std::vector<DamageResault>{DamageResault::DirectHit, DamageResault::None}));
    EXPECT_FALSE(drone->Hit->activeSelf());
}

TEST_F(WeaponTest, TheExplosionReadsTheLiveBonusMap) {
    TargetUnit* enemy = Enemy(Vec3(0.f, 0.f, 30.f), 1000.f);
    enemy->TechnicalType = EntityTechnicalType::Soldier;
    Frames(1);
    gun->DamageAmount = 10;
    gun->Damage(Vec3(0.f, 0.f, 30.f), enemy->gameObject());
    const float plain = 1000.f - enemy->health->health;
    gun->weaponExtraCondition[EntityTechnicalType::Soldier] = 25.f;  // a buff's later change
    gun->Damage(Vec3(0.f, 0.f, 30.f), enemy->gameObject());
    // Subtracting plain from the total loss leaves the second hit alone, which must equal the
    // first plus 25. The 1000 health lets the enemy outlive both.
    EXPECT_FLOAT_EQ(1000.f - enemy->health->health - plain, plain + 25.f);
}

TEST_F(WeaponTest, AWeaponIsEmptyOnlyWithNoRoundLeftAndNothingInFlight) {
    const struct {
        int ammo, inAir;
        bool empty;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {3, 2, false}, {0, -1, true}};
    for (const auto& c : cases) {
        gun->Ammo = c.ammo;
        gun->MisslesInAir = c.inAir;
        // The row with -1 in flight shows that a count below zero is treated as nothing in flight.
        EXPECT_EQ(gun->IsEmpty(), c.empty) << c.ammo << " rounds, " << c.inAir << " in flight";
    }
}

}  // namespace
}  // namespace game::testing
