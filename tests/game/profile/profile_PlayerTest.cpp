/*
 * These tests fix the starting values of a new profile, the way cards sit in equipment slots, and
 * the JSON text a profile is stored as. They work in memory: CreateNew makes a profile and
 * installs it as Player::CurrentPlayer, a test changes it, and the last one turns it into text and
 * reads that into a second Player. Since the current profile and the save count are static, tests
 * begin with CreateNew and compare counts by difference.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFields.h"
#include "profile/Player.h"

namespace game::testing {
namespace {

TEST(PlayerProfile, NewProfileStartsWithTheInitialValues) {
    Player& p = Player::CreateNew();
    EXPECT_EQ(Player::CurrentPlayer, &p);
    EXPECT_EQ(p.Gold, 10);
    EXPECT_EQ(p.Cash, 300);
    EXPECT_EQ(p.Energy, 10);
    EXPECT_EQ(p.MaxEnergy, 10);
    EXPECT_EQ(p.RestoreDuration, 900);
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_TRUE(p.Levels.empty());
    EXPECT_EQ(p.levelMultipliers.size(), 16u);
    EXPECT_FLOAT_EQ(p.levelMultipliers.back(), 5.6f);

    // The rows hold references to the profile's own records, so p must outlive the table.
    // Upgradable kinds have four slots and the others five.
    const struct {
        const EquipmentData& record;
        EquipmentType type;
        bool upgradable;
        size_t slots;
    } equipment[] = {
        {p.gunData, EquipmentType::Gun, true, 4},
        {p.hydraData, EquipmentType::Hydra, true, 4},
        {p.hellFireData, EquipmentType::Hellfire, true, 4},
        {p.droneData, EquipmentType::Drone, false, 5},
        {p.reinforcementData, EquipmentType::Reinforcement, false, 5},
        {p.superWeaponData, EquipmentType::SuperWeapon, false, 5},
    };
    for (const auto& e : equipment) {
        EXPECT_EQ(e.record.type, e.type);
        EXPECT_EQ(e.record.isUpgradable, e.upgradable) << int(e.type);
        // This is an ASSERT because the loop below would pass without checking anything if the
        // list were empty.
        ASSERT_EQ(e.record.Slots.size(), e.slots) << int(e.type);
        for (const Slot& s : e.record.Slots) {
            EXPECT_TRUE(s.isLocked);
            EXPECT_EQ(s.SelectedCard(), nullptr);
        }
    }
    // Only the gun starts owned at level 1; the other two upgradable weapons start at 0.
    EXPECT_EQ(p.gunData.Level, 1);
    EXPECT_EQ(p.hydraData.Level, 0);
    EXPECT_EQ(p.hellFireData.Level, 0);
}

TEST(PlayerProfile, PlacingACardInASlotKeepsItsIdAndSaves) {
    Player& p = Player::CreateNew();
    Slot& slot = p.droneData.Slots[0];
    // The count runs on across tests, so only the rise from this point means anything.
    const int saves = Player::SaveCount();
    const CardData card{"Buff_Drone_Kevlar", 3};
    slot.SetSelectedCard(&card);
    ASSERT_NE(slot.SelectedCard(), nullptr);
    EXPECT_EQ(slot.SelectedCard()->Level, 3);
    EXPECT_EQ(slot.SelectedCardId, "Buff_Drone_Kevlar");
    // A null card empties the slot and its id together, and it counts as a change to save. With
    // the placing above, that makes two saves.
    slot.SetSelectedCard(nullptr);
    EXPECT_EQ(slot.SelectedCard(), nullptr);
    EXPECT_EQ(slot.SelectedCardId, "");
    EXPECT_EQ(Player::SaveCount(), saves + 2);
}

TEST(PlayerProfile, StoredFormRoundTripsAndLeavesTheConstantsOut) {
    Player& p = Player::CreateNew();
    p.Gold = 75;
    p.CurrentLevel = 3;
    // The changes go to inner positions, such as goal 4 of the second level and slot 1, so a
    // reader that lost the order or kept only first elements would be caught.
    p.Levels.resize(3);
    p.Levels[1].Goals[4].Progress = 40.f;
    p.hydraData.Level = 2;
    p.reinforcementData.Slots[1].isLocked = false;
    const CardData card{"Support_Reinforcement_Humvee", 2};
    p.reinforcementData.Slots[1].SetSelectedCard(&card);
    p.UnlockedCards.push_back({"Buff_Gun_StrikeOut", 1});
    p.SeenOnboardingSteps = {"intro", "equip"};
    p.LastEnergyTick = 638400000000000000;
    p.RestoreDuration = 1;  // not stored: a loaded profile keeps the constructor's value

    const std::string text = engine::ToJsonText(p);
    const auto json = engine::Json::parse(text);
    // Constants stay out of the text, so an old save cannot bring back an old value after the
    // constructor's has changed.
    EXPECT_FALSE(json.contains("RestoreDuration"));
    EXPECT_FALSE(json.contains("MaxEnergy"));
    EXPECT_EQ(json["reinforcementData"]["Slots"][1]["SelectedCardData"]["ID"], "Support_Reinforcement_Humvee")
        << "a card in a slot is stored inline";

    // This Player is built separately from p. Its RestoreDuration of 900 at the end is therefore
    // the constructor's, although p held 1 when it was written.
    Player loaded;
    std::vector<engine::ContentProblem> problems;
    ASSERT_TRUE(engine::FromJsonText(text, loaded, problems)) << engine::ToString(problems);
    EXPECT_EQ(loaded.Gold, 75);
    EXPECT_EQ(loaded.CurrentLevel, 3);
    ASSERT_EQ(loaded.Levels.size(), 3u);
    EXPECT_FLOAT_EQ(loaded.Levels[1].Goals[4].Progress, 40.f);
    EXPECT_EQ(loaded.hydraData.Level, 2);
    ASSERT_NE(loaded.reinforcementData.Slots[1].SelectedCard(), nullptr);
    EXPECT_EQ(loaded.reinforcementData.Slots[1].SelectedCard()->Level, 2);
    EXPECT_EQ(loaded.UnlockedCards.size(), 1u);
    EXPECT_EQ(loaded.SeenOnboardingSteps, p.SeenOnboardingSteps);
    EXPECT_EQ(loaded.LastEnergyTick, p.LastEnergyTick);
    EXPECT_EQ(loaded.RestoreDuration, 900);
}

}  // namespace
}  // namespace game::testing
