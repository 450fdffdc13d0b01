/*
 * Checks how the equipment manager turns the player's records into a battle's weapons, buttons,
 * supports and buffs, and when it declares the battle lost for want of ammunition. A test fills in
 * levels, cards and enemies and then calls Equip(), which puts them into effect. Shots are driven
 * by hand: Shoot() spends a round and puts a projectile in flight, Damage() lands it, and a
 * landing that leaves everything spent starts a wait of 1.5 seconds. The tests step time past that
 * wait and compare the list of results, where a second or wrong end would show.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/SupportSpawnPoint.h"
#include "weapons_Fixture.h"

namespace game::testing {
namespace {

class EquipmentManagerTest : public WeaponsFixture {};

TEST_F(EquipmentManagerTest, OnlyOwnedWeaponsAreEquippedAtTheirProfileValues) {
    const struct {
        int hydra, hellfire;
        std::vector<WeaponType> equipped;
    } cases[] = {
        {0, 0, {WeaponType::Gun}},
        {3, 0, {WeaponType::Gun, WeaponType::Hydra}},
        {2, 5, {WeaponType::Gun, WeaponType::Hydra, WeaponType::Hellfire}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Hydra " << c.hydra << ", Hellfire " << c.hellfire);
        // The framework has already run SetUp() once, so the old battle is torn down before a new
        // one is built. Each pass ends set up, which leaves the final TearDown() its match.
        TearDown();
        SetUp();
        // Levels have to be in the records before Equip() reads them. The gun's level is left as
        // the fixture gives it, which is why the gun is expected even in the 0, 0 row.
        player->hydraData.Level = c.hydra;
        player->hellFireData.Level = c.hellfire;
        Equip();
        std::vector<WeaponType> equipped;
        for (const Ref<Weapon>& w : manager->CurrentWeapons) equipped.push_back(w->type);
        EXPECT_EQ(equipped, c.equipped);

        // The records stand in the same order as weapons and buttons, so one index i ties all
        // three together. Level 0 means not owned.
        WeaponData* records[] = {&player->gunData, &player->hydraData, &player->hellFireData};
        for (int i = 0; i < 3; ++i) {
            const bool owned = records[i]->Level > 0;
            EXPECT_EQ(weapons[i]->gameObject()->activeSelf(), owned) << i;
            EXPECT_EQ(buttons[i]->activeSelf(), owned) << i;
            // A weapon that is not owned only has to be hidden along with its button; its level,
            // ammunition and damage are not compared.
            if (!owned) continue;
            EXPECT_EQ(weapons[i]->Level, records[i]->Level) << i;
            EXPECT_EQ(weapons[i]->Ammo, records[i]->GetAmmo()) << i;
            EXPECT_EQ(weapons[i]->DamageAmount, records[i]->GetDamage()) << i;
            EXPECT_EQ(weapons[i]->AmmoCount->text, std::to_string(records[i]->GetAmmo())) << i;
        }
        EXPECT_EQ(pools->GetPoolObject("GunBullet")->AllPooledObjectsList.size(), 3u) << "the gun's pool is filled";
        EXPECT_EQ(manager->buffEquipmentDataDTO.Gun.Get(), weapons[0]);
        EXPECT_EQ(manager->buffEquipmentDataDTO.Drone.Get(), drone);
    }
}

TEST_F(EquipmentManagerTest, TheBattleIsLostForAmmunitionOneAndAHalfSecondsAfterTheLastProjectileExplodes) {
    // A living enemy has to remain, or the battle would end as a win instead of a loss. The shots
    // below land at y = -500, far away from it.
    Enemy(Vec3(100.f, 0.f, 0.f));
    Equip();
    TestWeapon* gun = weapons[0];
    gun->Ammo = 2;
    ASSERT_TRUE(gun->Shoot());
    ASSERT_TRUE(gun->Shoot());
    // Two shots left Ammo at 0 and two projectiles in flight. This lands one of them, so the gun
    // is not yet empty and the 2 seconds that follow must bring no end.
    gun->Damage(Vec3(0.f, -500.f, 0.f), nullptr);  // the last projectile is still in flight
    Seconds(2.f);
    EXPECT_TRUE(results.empty());
    gun->Damage(Vec3(0.f, -500.f, 0.f), nullptr);
    // The wait runs from the second landing: at 1.45 s nothing has happened, at 1.55 s the loss
    // has been raised.
    Seconds(1.45f);
    EXPECT_TRUE(results.empty());
    Seconds(0.1f);
    EXPECT_EQ(results, (std::vector<GameResult>{GameResult::LooseLowAmmo}));
    EXPECT_FALSE(gun->Shoot());
    manager->ShotHittedEvent(DamageInfo{});  // a later check finds the end already raised
    Seconds(2.f);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(EquipmentManagerTest, AKillThatLeavesNoEnemyWinsOverTheAmmunitionEnd) {
    const struct {
        const char* name;
        bool killByLastShot;  // else during the wait
    } cases[] = {{"the last shot kills the last enemy", true}, {"a kill in the wait", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // With 1 point of health the enemy dies from either the gun's 50 damage or the 10 dealt
        // during the wait.
        TargetUnit* enemy = Enemy(Vec3(0.f, 0.f, 30.f), 1.f);
        Equip();
        TestWeapon* gun = weapons[0];
        gun->Ammo = 1;
        gun->DamageAmount = 50;
        ASSERT_TRUE(gun->Shoot());
        if (c.killByLastShot) {
            gun->Damage(Vec3(0.f, 0.f, 30.f), enemy->gameObject());
        } else {
            // The miss spends the last round and starts the wait; the kill comes 0.5 s into it,
            // before the loss is due.
            gun->Damage(Vec3(0.f, -500.f, 0.f), nullptr);
            Seconds(0.5f);
            enemy->health->TakeDamage(10);  // a support's strike, a burning barrel
        }
        // Long enough for the wait to run out in both cases, so a loss raised after the win would
        // appear as a second entry.
        Seconds(2.f);
        EXPECT_EQ(results, (std::vector<GameResult>{GameResult::Win}));
    }
}

TEST_F(EquipmentManagerTest, TheEndIsCheckedAgainAfterTheWait) {
    const struct {
        const char* name;
        bool refund, fireRefund;
        std::vector<GameResult> after2s;
    } cases[] = {
        {"nothing changes", false, false, {GameResult::LooseLowAmmo}},
        {"a round handed back on the same hit", true, false, {}},
        {"the handed-back round in flight", true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Enemy(Vec3(100.f, 0.f, 0.f));
        Equip();
        TestWeapon* gun = weapons[0];
        gun->Ammo = 1;
        // A buff that refunds on a hit, subscribed after the check: it runs after the check began.
        if (c.refund)
            gun->onFireHitted.Add([gun](const DamageInfo&) {
                // Only the hit that leaves the gun with nothing hands a round back. Ammo is then 1
                // when the wait ends, and the second look finds the gun not empty.
                if (gun->Ammo == 0 && gun->MisslesInAir == 0) gun->Ammo = 1;
            });
        ShootAndMiss(gun);
        if (c.fireRefund) {
            Seconds(0.5f);
            // Firing the returned round takes Ammo from 1 back to 0, but MisslesInAir becomes 1,
            // and that alone keeps the gun from being empty when the wait ends.
            ASSERT_TRUE(gun->Shoot());  // in flight through the end of the wait
        }
        Seconds(2.f);
        EXPECT_EQ(results, c.after2s);
    }
}

TEST_F(EquipmentManagerTest, TheWaitEndsQuietlyWhenWhatItActsOnIsGone) {
    const char* const gone[] = {"registry", "game manager", "equipment manager"};
    // Copying into a std::string makes the comparisons below compare text; two char pointers would
    // be compared by address.
    for (const std::string what : gone) {
        SCOPED_TRACE(what);
        TearDown();
        SetUp();
        Enemy(Vec3(100.f, 0.f, 0.f));
        Equip();
        weapons[0]->Ammo = 1;
        ShootAndMiss(weapons[0]);
        // Half a second in, the wait is still pending, so its delayed step runs after the object
        // has been destroyed.
        Seconds(0.5f);
        if (what == "registry") Destroy(registry->gameObject());
        if (what == "game manager") Destroy(gm->gameObject());
        if (what == "equipment manager") Destroy(manager->gameObject());
        Seconds(2.f);
        EXPECT_TRUE(results.empty());
    }
}

TEST_F(EquipmentManagerTest, SupportsGetAButtonInTheirGroupAndKeepTheBattleGoingUntilUsed) {
    cards.supports = {{"S_SpecialForces", EquipmentType::Reinforcement}, {"S_Mechanic", EquipmentType::Reinforcement}};
    Card(player->reinforcementData, 0, "S_SpecialForces");
    Card(player->reinforcementData, 1, "Vanished");  // no longer in the catalogue
    Card(player->reinforcementData, 2, "S_Mechanic");
    Enemy(Vec3(100.f, 0.f, 0.f));
    Equip();

    // The unknown card in slot 1 is passed over without leaving a gap, and the others keep their
    // slot order.
    EXPECT_EQ(cards.buttons, (std::vector<std::string>{"Reinforcements S_SpecialForces", "Reinforcements S_Mechanic"}));
    EXPECT_TRUE(reinforcementGroup->activeSelf());
    EXPECT_FALSE(superGroup->activeSelf()) << "a group without buttons is hidden";
    EXPECT_EQ(fitters[1]->inits, 1);
    EXPECT_EQ(fitters[0]->inits, 0);
    ASSERT_EQ(manager->currentSupports.size(), 2u);

    weapons[0]->Ammo = 1;
    ShootAndMiss(weapons[0]);
    Seconds(2.f);
    EXPECT_TRUE(results.empty()) << "unused supports are still to come";

    cards.presses[0]();
    EXPECT_EQ(Heard(), (std::vector<std::string>{At("Select", 1.f)})) << "a reinforcement's selection sound";
    auto* first = static_cast<RecordingSupport*>(manager->currentSupports[0].Get());
    auto* second = static_cast<RecordingSupport*>(manager->currentSupports[1].Get());
    // One used support out of two is not enough: the loss is held back until the second is used as
    // well.
    first->used = true;
    // The flag is set by hand and no projectile lands here, so the hit event is sent directly to
    // have the end checked again.
    manager->ShotHittedEvent(DamageInfo{});
    Seconds(2.f);
    EXPECT_TRUE(results.empty());
    second->used = true;
    manager->ShotHittedEvent(DamageInfo{});  // the support's landing
    Seconds(2.f);
    EXPECT_EQ(results, (std::vector<GameResult>{GameResult::LooseLowAmmo}));
}

TEST_F(EquipmentManagerTest, BuffsLoadInEquipmentOrderAndWeaponBuffsFollowTheirWeapon) {
    cards.buffs = {"D1", "G1", "G2", "H1"};
    Card(player->gunData, 0, "G1");
    Card(player->gunData, 1, "Vanished");
    Card(player->gunData, 2, "G2");
    Card(player->hydraData, 0, "H1");  // the Hydra is not owned
    Card(player->droneData, 3, "D1");
    TargetUnit* enemy = Enemy(Vec3(0.f, 0.f, 30.f), 1000.f);
    Equip();
    // D1 was written last but comes first: the drone's cards load before the gun's, and the gun's
    // before the Hydra's. The unknown card leaves no trace.
    EXPECT_EQ(cards.trace, (std::vector<std::string>{"validate D1", "validate G1", "validate G2", "validate H1"}));

    cards.trace.clear();
    TestWeapon* gun = weapons[0];
    gun->Shoot();
    gun->Damage(Vec3(0.f, 0.f, 30.f), enemy->gameObject());
    EXPECT_EQ(cards.trace, (std::vector<std::string>{"fire G1", "fire G2", "hit G1 2", "hit G2 2"}));
}

TEST_F(EquipmentManagerTest, WithoutACardSubsystemNothingLoadsAndBothGroupsHide) {
    Card(player->gunData, 0, "G1");
    Card(player->superWeaponData, 0, "S_Cruise");
    Equip(false);
    EXPECT_TRUE(manager->currentSupports.empty());
    EXPECT_FALSE(superGroup->activeSelf());
    EXPECT_FALSE(reinforcementGroup->activeSelf());
    EXPECT_FALSE(manager->IsEverythingSpent()) << "the gun still has its rounds";
}

TEST_F(EquipmentManagerTest, ReinforcementsAppearOnAFreePointWhenThereIsOne) {
    Equip();
    std::vector<SupportSpawnPoint*> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back(GameObject::Create("Point")->AddComponent<SupportSpawnPoint>());
        manager->SupportReinforcementsPoints.push_back(points.back());
    }
    const struct {
        std::vector<bool> taken;
        std::set<int> allowed;
    } cases[] = {{{false, true, false}, {0, 2}}, {{true, false, true}, {1}}, {{true, true, true}, {0, 1, 2}}};
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) points[size_t(i)]->isEquipied = c.taken[size_t(i)];
        std::set<int> chosen;
        // The pick is random, so it is repeated. With three equally likely points, the chance that
        // 60 picks miss one is about 3 x (2/3)^60, less than one in a billion.
        for (int n = 0; n < 60; ++n) {
            SupportSpawnPoint* p = manager->GetSupportSpawnPoint();
            // The position in the list identifies the point. A null or a foreign pointer gives 3,
            // which no case allows.
            chosen.insert(int(std::find(points.begin(), points.end(), p) - points.begin()));
        }
        EXPECT_EQ(chosen, c.allowed) << "every allowed point is picked, nothing else";
    }
    manager->SupportReinforcementsPoints.clear();
    EXPECT_EQ(manager->GetSupportSpawnPoint(), nullptr);
}

}  // namespace
}  // namespace game::testing
