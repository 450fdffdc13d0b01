/*
 * Checks upgrade cost, damage and ammunition of the equipment records level by level, then the
 * slots of new records and what survives a save and load. The formulas take the level from the
 * current profile's record of that weapon and not from the object they are called on, so each test
 * starts with a fresh current player and the tables run on that player's own records. Only without
 * a current player does a record's own level count.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "engine/assets/JsonFields.h"
#include "profile/EquipmentData.h"
#include "profile/Player.h"

namespace game::testing {
namespace {

class EquipmentDataTest : public ::testing::Test {
protected:
    void SetUp() override { player = &Player::CreateNew(); }
    // Creating a player again replaces the one the test changed, and also restores a current
    // player after the test that sets the pointer to null.
    void TearDown() override { Player::CreateNew(); }
    Player* player = nullptr;
};

struct Stats {
    int upgrade, damage, ammo, ammoStep;
};

// The getters run in the order written, and the ammunition step is read only after them, so the
// value compared is the one they leave in the field.
Stats Compute(WeaponData& w) {
    Stats s{w.GetUpgradeCost(), w.GetDamage(), w.GetAmmo(), 0};
    s.ammoStep = w.AmmoPerLevel;
    return s;
}

// Pass a record of the current profile: the level set here has to be the one the formulas read, or
// each row would be computed for another level.
void ExpectStats(WeaponData& w, int level, Stats want) {
    w.Level = level;
    const Stats got = Compute(w);
    EXPECT_EQ(got.upgrade, want.upgrade) << "type " << int(w.type) << " level " << level;
    EXPECT_EQ(got.damage, want.damage) << "type " << int(w.type) << " level " << level;
    EXPECT_EQ(got.ammo, want.ammo) << "type " << int(w.type) << " level " << level;
    EXPECT_EQ(got.ammoStep, want.ammoStep) << "type " << int(w.type) << " level " << level;
    // The page shows these beside the values.
    EXPECT_EQ(w.DamageMultiplier, level - 1);
    // At level 0 the multiplier is -1, which takes one step off the base: hydra damage is 100 - 6
    // = 94.
    EXPECT_EQ(w.UpgradeMultiplier, level - 1);
}

TEST_F(EquipmentDataTest, FreshProfileOwnsOnlyTheGun) {
    EXPECT_EQ(player->gunData.Level, 1);
    EXPECT_EQ(player->gunData.GetEquipCost(), 0);
    EXPECT_EQ(player->gunData.GetDamage(), 10);
    EXPECT_EQ(player->gunData.GetAmmo(), 30);
    EXPECT_EQ(player->gunData.GetUpgradeCost(), 50);
    EXPECT_EQ(player->hydraData.Level, 0);
    EXPECT_EQ(player->hydraData.GetEquipCost(), 1000);
    EXPECT_EQ(player->hydraData.EquipCost, 1000);
    EXPECT_EQ(player->hellFireData.Level, 0);
    EXPECT_EQ(player->hellFireData.GetEquipCost(), 10000);
    EXPECT_EQ(player->hellFireData.EquipCost, 10000);
}

// Cost is 50 + 15 per level above the first and damage 10 + 1, so level 99 gives 50 + 15 × 98 =
// 1520 and 108. Ammunition grows by 3 up to level 100 (327), then by 2, and stops at 500. The step
// is cut to what is left: at level 186 there are 499 rounds, so the next step is 1, and from 187
// on it is 0.
TEST_F(EquipmentDataTest, GunFormulasByLevel) {
    // upgrade, damage, ammunition, next level's ammunition step
    const struct {
        int level;
        Stats want;
    } table[] = {
        {1, {50, 10, 30, 3}},       {2, {65, 11, 33, 3}},       {99, {1520, 108, 324, 3}},
        {100, {1535, 109, 327, 2}}, {101, {1550, 110, 329, 2}}, {185, {2810, 194, 497, 2}},
        {186, {2825, 195, 499, 1}}, {187, {2840, 196, 500, 0}}, {400, {6035, 409, 500, 0}},
    };
    for (const auto& row : table) ExpectStats(player->gunData, row.level, row.want);
    EXPECT_EQ(player->gunData.AmmoDefaultNumber, 30);
    EXPECT_EQ(player->gunData.DamageDefaultNumber, 10);
    EXPECT_EQ(player->gunData.DamagePerLevel, 1);
    EXPECT_EQ(player->gunData.UpgradeDefaultNumber, 50);
    EXPECT_EQ(player->gunData.UpgradePerLevel, 15);
}

// Here ammunition equals the level until the cap, 50 for the hydra and 20 for the hellfire, where
// the step turns to 0. Cost and damage have no such stop: at level 60 the hydra costs 500 + 45 ×
// 59 = 3155.
TEST_F(EquipmentDataTest, MissileWeaponsAmmunitionStopsAtTheirCap) {
    const struct {
        int level;
        Stats hydra, hellfire;
    } table[] = {
        {0, {455, 94, 0, 1}, {2000, 450, 0, 1}},        {1, {500, 100, 1, 1}, {3000, 500, 1, 1}},
        {19, {1310, 208, 19, 1}, {21000, 1400, 19, 1}}, {20, {1355, 214, 20, 1}, {22000, 1450, 20, 0}},
        {49, {2660, 388, 49, 1}, {51000, 2900, 20, 0}}, {50, {2705, 394, 50, 0}, {52000, 2950, 20, 0}},
        {60, {3155, 454, 50, 0}, {62000, 3450, 20, 0}},
    };
    for (const auto& row : table) {
        ExpectStats(player->hydraData, row.level, row.hydra);
        ExpectStats(player->hellFireData, row.level, row.hellfire);
    }
    // The last row left the level at 60. This multiplier is the level itself, not the level less
    // one, and it goes on past the cap of 50.
    EXPECT_EQ(player->hydraData.AmmoMultiplier, 60);
    EXPECT_EQ(player->hydraData.DamagePerLevel, 6);
    EXPECT_EQ(player->hellFireData.DamagePerLevel, 50);
    EXPECT_EQ(player->hellFireData.UpgradePerLevel, 1000);
}

TEST_F(EquipmentDataTest, FormulasReadTheProfilesRecordOfThatWeapon) {
    player->hydraData.Level = 3;
    HydraData copy;
    copy.Level = 40;
    EXPECT_EQ(copy.GetDamage(), 112) << "level 3, the profile's";
    EXPECT_EQ(copy.GetAmmo(), 3);

    // With the pointer cleared the copy's level 40 takes over from the profile's 3, so damage goes
    // from 100 + 6 × 2 to 100 + 6 × 39.
    Player::CurrentPlayer = nullptr;
    EXPECT_EQ(copy.GetDamage(), 334) << "without a profile the record's own level counts";
    EXPECT_EQ(copy.GetAmmo(), 40);
}

TEST_F(EquipmentDataTest, NewRecordsHaveLockedSlotsAndTheirKind) {
    const std::unique_ptr<EquipmentData> records[] = {
        std::make_unique<GunData>(),   std::make_unique<HydraData>(),         std::make_unique<HellFireData>(),
        std::make_unique<DroneData>(), std::make_unique<ReinforcementData>(), std::make_unique<SuperWeaponData>(),
    };
    // The index doubles as the expected type, so the list above must keep the order of the enum,
    // with the three weapons first.
    for (size_t i = 0; i < std::size(records); ++i) {
        const EquipmentData& r = *records[i];
        EXPECT_EQ(r.type, EquipmentType(i));
        const bool weapon = i < 3;
        EXPECT_EQ(r.isUpgradable, weapon) << i;
        ASSERT_EQ(r.Slots.size(), weapon ? 4u : 5u) << i;
        for (const Slot& s : r.Slots) EXPECT_TRUE(s.isLocked && !s.isEmpty && !s.hasSelectedBuff) << i;
    }
}

TEST_F(EquipmentDataTest, LoadedRecordsKeepTheirSavedSlotsAndLevel) {
    DroneData drone;
    drone.Slots[0].isLocked = false;
    drone.Slots[0].isEmpty = true;
    drone.Slots[1].isPurchasable = true;
    GunData gun;
    gun.Level = 7;
    gun.Slots.resize(2);
    gun.Slots[1].isLocked = false;
    gun.GetDamage();  // the display terms are never stored

    const std::string droneText = engine::ToJsonText(drone);
    const std::string gunText = engine::ToJsonText(gun);
    EXPECT_EQ(gunText.find("DamagePerLevel"), std::string::npos);
    EXPECT_EQ(gunText.find("EquipCost"), std::string::npos);

    // New records already hold five and four default slots. Loading must replace them: adding to
    // them would give ten and six, and the gun's saved list is even shorter than its default one.
    DroneData droneLoaded;
    GunData gunLoaded;
    std::vector<engine::ContentProblem> problems;
    ASSERT_TRUE(engine::FromJsonText(droneText, droneLoaded, problems)) << engine::ToString(problems);
    ASSERT_TRUE(engine::FromJsonText(gunText, gunLoaded, problems)) << engine::ToString(problems);
    ASSERT_EQ(droneLoaded.Slots.size(), 5u) << "saved slots replace the new ones, never add to them";
    EXPECT_TRUE(droneLoaded.Slots[0].isEmpty && !droneLoaded.Slots[0].isLocked);
    EXPECT_TRUE(droneLoaded.Slots[1].isPurchasable);
    ASSERT_EQ(gunLoaded.Slots.size(), 2u);
    EXPECT_FALSE(gunLoaded.Slots[1].isLocked);
    EXPECT_EQ(gunLoaded.Level, 7);
}

}  // namespace
}  // namespace game::testing
