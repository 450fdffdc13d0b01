// --equip and --list-cards: cards from the catalogue into the battle profile's slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Boot.h"
#include "CardLoadout.h"
#include "CommandLine.h"
#include "profile/Player.h"

namespace {

// The fixture boots the game's content, so that card ids can be looked up, and then makes a new
// player whose slots the tests fill through EquipCards.
class CardLoadout : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A failed boot ends SetUp here, and the test's body is then not run, so it never meets
        // the null player.
        ASSERT_TRUE(game::Boot(std::string(OVERHAWK_SOURCE_DIR) + "/data", 1, error)) << error;
        player = &game::Player::CreateNew();
    }
    game::Player* player = nullptr;
};

TEST_F(CardLoadout, CardsGoIntoTheNextFreeSlotsOfTheirKindAtTheirLevel) {
    std::string error;
    // The number after the colon is the card's level, and a card without one gets level 1. Slots
    // are counted per kind: the two Gun cards take Gun slots 0 and 1, while the other two each
    // take slot 0 of their own kind.
    ASSERT_TRUE(
        app::EquipCards({"Buff_Gun_Tracer:3", "Buff_Gun_NeverMiss", "S_MOAB:5", "Buff_Drone_Kevlar"}, *player, error))
        << error;
    const game::Slot& first = player->gunData.Slots[0];
    EXPECT_FALSE(first.isLocked);
    EXPECT_EQ(first.SelectedCardId, "Buff_Gun_Tracer");
    EXPECT_EQ(first.SelectedCardData.Level, 3);
    EXPECT_EQ(player->gunData.Slots[1].SelectedCardData.ID, "Buff_Gun_NeverMiss");
    EXPECT_EQ(player->gunData.Slots[1].SelectedCardData.Level, 1);
    EXPECT_EQ(player->superWeaponData.Slots[0].SelectedCardData.ID, "S_MOAB");
    EXPECT_EQ(player->droneData.Slots[0].SelectedCardData.ID, "Buff_Drone_Kevlar");
    EXPECT_FALSE(player->hydraData.Slots[0].SelectedCard());
}

TEST_F(CardLoadout, AnUnknownCardOrOneTooManyIsNamedAndChangesNothing) {
    std::string error;
    // The first card is valid, yet its slot must stay empty: one bad id rejects the whole list.
    EXPECT_FALSE(app::EquipCards({"Buff_Gun_Tracer", "Buff_Gun_Nope"}, *player, error));
    EXPECT_NE(error.find("'Buff_Gun_Nope'"), std::string::npos) << error;
    EXPECT_FALSE(player->gunData.Slots[0].SelectedCard());
    // Five Gun cards for four slots, so the error names the fifth.
    EXPECT_FALSE(app::EquipCards(
        {"Buff_Gun_Tracer", "Buff_Gun_NeverMiss", "Buff_Gun_StrikeOut", "Buff_Gun_AirBonus", "Buff_Gun_WheelBonus"},
        *player, error));
    EXPECT_NE(error.find("'Buff_Gun_WheelBonus'"), std::string::npos) << error;
    EXPECT_NE(error.find("Gun slots (4)"), std::string::npos) << error;
    EXPECT_FALSE(player->gunData.Slots[0].SelectedCard());
}

TEST_F(CardLoadout, TheListNamesEveryCardItsFamilyAndSlotKind) {
    const std::string list = app::CardListText();
    // One line per card, so adding a card to the catalogue changes this count.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 45);
    EXPECT_NE(list.find("Buff_Hydra_LaserOn\tbuff\tHydra\n"), std::string::npos);
    EXPECT_NE(list.find("S_SpecialForces\tsupport\tReinforcement\n"), std::string::npos);
    EXPECT_NE(list.find("S_ThunderBolt\tsupport\tSuperWeapon\n"), std::string::npos);
}

TEST(CardLoadoutFlags, TheEquipFlagTakesIdsWithLevelsOfOneOrMore) {
    // Nothing is booted for this test, so only the form of the flag is judged, not whether the ids
    // exist. The level stays part of the string.
    EXPECT_EQ(app::ParseCommandLine({"--equip", "A:2,B"}).options.equip, (std::vector<std::string>{"A:2", "B"}));
    // Refused in turn: a level below one, an empty item between commas, a level without an id, and
    // a flag without a value.
    EXPECT_FALSE(app::ParseCommandLine({"--equip", "A:0"}).error.empty());
    EXPECT_FALSE(app::ParseCommandLine({"--equip", "A,,B"}).error.empty());
    EXPECT_FALSE(app::ParseCommandLine({"--equip", ":3"}).error.empty());
    EXPECT_FALSE(app::ParseCommandLine({"--equip"}).error.empty());
    EXPECT_TRUE(app::ParseCommandLine({"--list-cards"}).options.listCards);
}

}  // namespace
