// The equipment pages' rules on a real profile in a real save folder: prices and refusals,
// slots opening, equipping and taking back with every card kept exactly once, the VIP slot.
#include <map>

#include "Boot.h"
#include "GameData.h"
#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "engine/core/Engine.h"
#include "profile_Fixture.h"
#include "screens/EquipmentRules.h"

namespace game::testing {
namespace {

namespace R = EquipmentRules;

class EquipmentRulesTest : public ProfileFixture {
protected:
    // Card behaviours are shared between tests, so they are cleared here and again in TearDown.
    // Classes and game data are loaded before the profile is made, and CardsOf needs that
    // catalogue too.
    void SetUp() override {
        ProfileFixture::SetUp();
        engine::Engine::Reset(1);
        Log::SetQuiet(true);
        Card::ClearBehaviors();
        RegisterGameClasses();
        LoadGameData();
        p = &Player::CreateNew();
    }
    void TearDown() override {
        Card::ClearBehaviors();
        ProfileFixture::TearDown();
    }

    // The ids of the first `n` catalogue cards of a kind.
    static std::vector<std::string> CardsOf(EquipmentType type, size_t n) {
        // Buffs are taken before supports, each in catalogue order. A short catalogue gives fewer
        // than n ids without complaint, so callers assert the size.
        std::vector<std::string> out;
        const CardsListSO* list = DataRepository::Catalogue();
        for (const Buff& b : list->Buffs)
            if (b.EquipmentType == type && out.size() < n) out.push_back(b.CardID);
        for (const Support& s : list->Supports)
            if (s.EquipmentType == type && out.size() < n) out.push_back(s.CardID);
        return out;
    }

    // How many times each card id is held, in the inventory and in every slot.
    std::map<std::string, int> Holdings() const {
        // A card held twice shows up as a count of 2, while a lost card has no entry at all. A
        // check for "exactly once" therefore needs both the counts and the size of the map.
        std::map<std::string, int> n;
        for (const CardData& c : p->UnlockedCards) ++n[c.ID];
        for (EquipmentType t : {EquipmentType::Gun, EquipmentType::Hydra, EquipmentType::Hellfire, EquipmentType::Drone,
                                EquipmentType::Reinforcement, EquipmentType::SuperWeapon})
            for (const Slot& s : p->GetEquipmentsData(t)->Slots)
                if (s.SelectedCard()) ++n[s.SelectedCardId];
        return n;
    }

    const CardSlotLayout& layout = CardSlotLayout::Standard();
};

// The boundary cases come in pairs, such as 50 and 49 cash for the first Gun upgrade, so a wrong
// comparison at the exact price is caught. Level 0 stands for a weapon not yet unlocked.
TEST_F(EquipmentRulesTest, WeaponUnlockAndUpgradeChargeTheirPricesAndARefusalChangesNothing) {
    struct Case {
        EquipmentType weapon;
        bool unlock;
        int level, cash;
        bool ok;
        int levelAfter, cashAfter;
    };
    // Upgrade prices grow with the current level: a Gun at level 4 costs 50 + 15 × 3 = 95, which
    // leaves 5 of 100. A Hellfire at level 3 costs 3000 + 2000 = 5000, one more than the 4999 at
    // hand.
    const Case cases[] = {
        {EquipmentType::Gun, false, 1, 50, true, 2, 0},  // 50 + 15 × 0
        {EquipmentType::Gun, false, 1, 49, false, 1, 49},
        {EquipmentType::Gun, false, 4, 100, true, 5, 5},            // 50 + 15 × 3
        {EquipmentType::Hydra, false, 2, 545, true, 3, 0},          // 500 + 45
        {EquipmentType::Hellfire, false, 3, 4999, false, 3, 4999},  // 3000 + 2000
        {EquipmentType::Hydra, false, 0, 5000, false, 0, 5000},     // a locked weapon is not upgraded
        {EquipmentType::Hydra, true, 0, 1000, true, 1, 0},
        {EquipmentType::Hydra, true, 0, 999, false, 0, 999},
        {EquipmentType::Hellfire, true, 0, 10000, true, 1, 0},
        {EquipmentType::Gun, true, 1, 1000, false, 1, 1000},  // owned: no second unlock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.weapon)) + (c.unlock ? " unlock" : " upgrade") + " at " +
                     std::to_string(c.level) + " with " + std::to_string(c.cash));
        p = &Player::CreateNew();
        p->GetWeaponData(c.weapon)->Level = c.level;
        p->Cash = c.cash;
        // Saved before the call so that a refusal, which may write nothing, still leaves the
        // starting values on disk for Stored to read.
        Player::SavePlayer();
        const bool ok = c.unlock ? R::UnlockWeapon(*p, c.weapon) : R::UpgradeWeapon(*p, c.weapon, layout.Of(c.weapon));
        EXPECT_EQ(ok, c.ok);
        const Player s = Stored();
        EXPECT_EQ(s.Cash, c.cashAfter);
        // The cast is needed because GetWeaponData cannot be called on a const profile; the level
        // is just read here.
        EXPECT_EQ(const_cast<Player&>(s).GetWeaponData(c.weapon)->Level, c.levelAfter);
    }
}

// The loop variable is the level reached, so twenty upgrades lead from 1 to 21. By the Gun's price
// rule they cost 20 × 50 + 15 × 190 = 3850, well within the cash given, so no step fails for
// money.
TEST_F(EquipmentRulesTest, AnUpgradeReachingASlotsLevelLimitReportsThatSlotOnly) {
    p->Cash = 100000;
    std::vector<int> opened;
    std::vector<std::vector<int>> seen;
    for (int level = 2; level <= 21; ++level) {
        ASSERT_TRUE(R::UpgradeWeapon(*p, EquipmentType::Gun, layout.Of(EquipmentType::Gun), &opened));
        // The same vector goes into each call and must come back holding that upgrade's slots
        // alone; leftovers from level 5 would show up again at level 6 and spoil the sequence.
        if (!opened.empty()) seen.push_back(opened);
        if (level == 5) {
            EXPECT_EQ(opened, std::vector<int>{1});
        }
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1}, {2}, {3}}));  // levels 5, 10, 20; never 1
    EXPECT_EQ(R::SlotOpenedMessage(EquipmentType::Hydra), "یک جایگاه برای پهپاد انتحاری باز شد");
    EXPECT_EQ(R::SlotOpenedMessage(EquipmentType::Gun), "یک جایگاه برای تکاوران باز شد");
}

// A weapon slot needs both the level and the cash, and the two are tested apart: first enough cash
// at too low a level, then the right level with 399 of the 400 needed.
TEST_F(EquipmentRulesTest, WeaponSlotsOpenAtTheirLevelForTheirPrice) {
    const auto slots = layout.Of(EquipmentType::Gun);
    p->Cash = 1000;
    EXPECT_EQ(R::LockText(*p, EquipmentType::Gun, slots[1]),
              "برای باز کردن این جایگاه باید تکاوران را به سطح 5 برسانید");
    EXPECT_FALSE(R::UnlockTheSlot(*p, EquipmentType::Gun, 1, slots)) << "level 1 is below the limit";
    EXPECT_EQ(p->Cash, 1000);
    ASSERT_TRUE(R::UnlockTheSlot(*p, EquipmentType::Gun, 0, slots));
    EXPECT_EQ(p->Cash, 900);
    EXPECT_FALSE(R::UnlockTheSlot(*p, EquipmentType::Gun, 0, slots)) << "an open slot is not sold twice";
    EXPECT_EQ(p->Cash, 900);
    // Reaching the level does not open the slot; it makes it buyable, and the lock text changes
    // from naming the level to a plain "locked".
    p->gunData.Level = 5;
    EXPECT_EQ(R::LockText(*p, EquipmentType::Gun, slots[1]), "قفل");
    p->Cash = 399;
    EXPECT_FALSE(R::UnlockTheSlot(*p, EquipmentType::Gun, 1, slots));
    EXPECT_TRUE(Stored().gunData.Slots[1].isLocked);
    p->Cash = 400;
    EXPECT_TRUE(R::UnlockTheSlot(*p, EquipmentType::Gun, 1, slots));
    // Read back from the save, so the purchase must have been stored. The new slot has to be both
    // unlocked and empty, or EquipCard could not use it.
    const Player s = Stored();
    EXPECT_FALSE(s.gunData.Slots[1].isLocked);
    EXPECT_TRUE(s.gunData.Slots[1].isEmpty);
    EXPECT_EQ(s.Cash, 0);
}

// Drone slots follow an order instead of a weapon level: one locked slot is marked purchasable,
// and buying it marks the next. The chain ends before index 4, the VIP slot.
TEST_F(EquipmentRulesTest, HolderSlotsAreBoughtOneAfterAnotherAndTheVipSlotNever) {
    const auto slots = layout.Of(EquipmentType::Drone);
    auto& d = p->droneData.Slots;
    R::PrioritizeUnlockingSlots(*p, EquipmentType::Drone, slots);
    EXPECT_TRUE(d[0].isPurchasable);
    EXPECT_FALSE(d[1].isPurchasable);
    p->Cash = 100000;
    // Cash is plentiful here, so the refusal can come from the order alone.
    EXPECT_FALSE(R::UnlockTheSlot(*p, EquipmentType::Drone, 1, slots)) << "not yet purchasable";
    ASSERT_TRUE(R::UnlockTheSlot(*p, EquipmentType::Drone, 0, slots));
    EXPECT_TRUE(d[1].isPurchasable);
    EXPECT_FALSE(d[2].isPurchasable);
    for (int i = 1; i < 4; ++i) ASSERT_TRUE(R::UnlockTheSlot(*p, EquipmentType::Drone, i, slots)) << i;
    EXPECT_FALSE(d[4].isPurchasable);
    EXPECT_FALSE(R::UnlockTheSlot(*p, EquipmentType::Drone, 4, slots)) << "the VIP slot comes with VIP";
    // The four slots cost 6150 together, leaving 93850; the two refused attempts took nothing.
    EXPECT_EQ(p->Cash, 100000 - 150 - 500 - 1500 - 4000);
    // A purchasable slot already there keeps the order as it is.
    R::PrioritizeUnlockingSlots(*p, EquipmentType::Drone, slots);
    // Slot 1 was bought above and still carries the mark, so isPurchasable by itself does not say
    // that a slot is still for sale.
    EXPECT_TRUE(d[1].isPurchasable);
}

TEST_F(EquipmentRulesTest, EquipAndTakeBackKeepEveryCardExactlyOnce) {
    const std::vector<std::string> ids = CardsOf(EquipmentType::Gun, 3);
    ASSERT_EQ(ids.size(), 3u);
    for (const std::string& id : ids) p->AddNewCardToUnlockedCards(1, id);
    p->Cash = 10000;
    p->gunData.Level = 5;
    const auto slots = layout.Of(EquipmentType::Gun);
    // Slot 1 is opened before slot 0 on purpose: the first card must still land in slot 0, which
    // shows that the search follows the slot order and not the order of opening. Level 5 is needed
    // for slot 1.
    ASSERT_TRUE(R::UnlockTheSlot(*p, EquipmentType::Gun, 1, slots));
    ASSERT_TRUE(R::UnlockTheSlot(*p, EquipmentType::Gun, 0, slots));
    // Run after the moves to catch both kinds of damage: a count above 1 means a copied card, a
    // size below 3 means a lost one.
    const auto once = [&] {
        for (const auto& [id, n] : Holdings()) EXPECT_EQ(n, 1) << id;
        EXPECT_EQ(Holdings().size(), 3u);
    };
    EXPECT_EQ(R::Inventory(*p, EquipmentType::Gun).size(), 3u);
    EXPECT_EQ(R::EquipCard(*p, ids[1], layout), R::EquipResult::Equipped);
    EXPECT_EQ(p->gunData.Slots[0].SelectedCardId, ids[1]) << "the first empty slot in the record's order";
    EXPECT_EQ(R::EquipCard(*p, ids[2], layout), R::EquipResult::Equipped);
    EXPECT_EQ(p->gunData.Slots[1].SelectedCardId, ids[2]);
    once();
    // Earlier calls may have left entries, and the comparison below expects the one message of the
    // refused equip.
    view.calls.clear();
    EXPECT_EQ(R::EquipCard(*p, ids[0], layout), R::EquipResult::NoEmptySlot);
    EXPECT_EQ(view.calls, std::vector<std::string>{"message جایگاه خالی وجود ندارد!"});
    // Both slots are full at this point, yet the answer is NoCard, so the inventory is searched
    // before a free slot is.
    EXPECT_EQ(R::EquipCard(*p, ids[1], layout), R::EquipResult::NoCard) << "already in a slot";
    once();
    EXPECT_TRUE(R::TakeBackCard(*p, EquipmentType::Gun, ids[1], layout));
    EXPECT_FALSE(R::TakeBackCard(*p, EquipmentType::Gun, ids[1], layout)) << "already in the inventory";
    EXPECT_TRUE(p->gunData.Slots[0].isEmpty);
    EXPECT_EQ(p->UnlockedCards.back().ID, ids[1]) << "back at the end of the inventory";
    once();
    // The freed slot 0 is filled again while slot 1 keeps its card. The inventory is left with
    // ids[1] alone, which the stored profile must confirm.
    EXPECT_EQ(R::EquipCard(*p, ids[0], layout), R::EquipResult::Equipped);
    EXPECT_EQ(p->gunData.Slots[0].SelectedCardId, ids[0]);
    once();
    // The stored profile holds the same.
    const Player s = Stored();
    EXPECT_EQ(s.gunData.Slots[0].SelectedCardId, ids[0]);
    EXPECT_EQ(s.gunData.Slots[1].SelectedCardId, ids[2]);
    ASSERT_EQ(s.UnlockedCards.size(), 1u);
    EXPECT_EQ(s.UnlockedCards[0].ID, ids[1]);
}

TEST_F(EquipmentRulesTest, TheVipSlotHoldsACardWhileVipLastsAndGivesItBackAfter) {
    const std::vector<std::string> ids = CardsOf(EquipmentType::Drone, 2);
    ASSERT_EQ(ids.size(), 2u);
    for (const std::string& id : ids) p->AddNewCardToUnlockedCards(1, id);
    p->CardLevelUp(p->UnlockedCards[1], 2);
    // The level is read after the raise instead of assumed, and compared once the card has been
    // through the slot and back.
    const int level = p->UnlockedCards[1].Level;
    EXPECT_EQ(R::EquipCard(*p, ids[1], layout), R::EquipResult::NoEmptySlot) << "no open slot and no VIP";
    p->SetVIPStartingTime();
    // The result is the number of cards handed back: 0 when VIP begins, 1 when it ends with a card
    // in the slot.
    EXPECT_EQ(R::ApplyVipState(*p, EquipmentType::Drone, layout), 0);
    EXPECT_TRUE(p->droneData.Slots[4].isEmpty);
    // The ordinary drone slots are still locked, so index 4 is the one place this card can go.
    EXPECT_EQ(R::EquipCard(*p, ids[1], layout), R::EquipResult::Equipped);
    EXPECT_EQ(p->droneData.Slots[4].SelectedCardId, ids[1]);
    // Eleven days later the period (10 days) has run out.
    WallClock::Freeze(kStart + 11 * engine::WallClock::TicksPerDay);
    EXPECT_EQ(R::ApplyVipState(*p, EquipmentType::Drone, layout), 1);
    EXPECT_FALSE(p->droneData.Slots[4].SelectedCard());
    // Here isEmpty means "ready to take a card", not "holds none". After VIP ends the slot has no
    // card and is not empty either, so code must ask SelectedCard to learn whether one is there.
    EXPECT_FALSE(p->droneData.Slots[4].isEmpty) << "unusable until VIP comes back";
    ASSERT_EQ(p->UnlockedCards.size(), 2u);
    EXPECT_EQ(p->UnlockedCards.back().ID, ids[1]);
    EXPECT_EQ(p->UnlockedCards.back().Level, level) << "the card keeps its level";
    EXPECT_EQ(R::EquipCard(*p, ids[0], layout), R::EquipResult::NoEmptySlot);
}

// The first value grows by 4 per level: "+4" at level 1 and 4 × 8 = "+32" at level 8. The second
// improves by shrinking, from 1 in 10 to 1 in 3. The flag passed to MakePreview picks the button's
// label, equip or remove.
TEST_F(EquipmentRulesTest, ThePreviewShowsTheValuesOfThePlayersCardLevel) {
    p->UnlockedCards.push_back({"Buff_Gun_Tracer", 1});
    R::CardPreview v;
    ASSERT_TRUE(R::MakePreview(*p, "Buff_Gun_Tracer", true, v));
    EXPECT_EQ(v.level, 1);
    EXPECT_EQ(v.value1, "+4");
    ASSERT_TRUE(v.hasSecond);
    EXPECT_EQ(v.value2, "1 از 10");
    EXPECT_FALSE(v.topic2.empty());
    EXPECT_EQ(v.buttonLabel, "مجهز کردن");
    // Equipped and raised to level 8, the same preview from its slot.
    p->gunData.Slots[0].isLocked = false;
    p->gunData.Slots[0].isEmpty = true;
    ASSERT_EQ(R::EquipCard(*p, "Buff_Gun_Tracer", layout), R::EquipResult::Equipped);
    // The lookup finds the card although it now sits in a slot and has left the inventory.
    p->GetPlayerCardData("Buff_Gun_Tracer")->Level = 8;
    ASSERT_TRUE(R::MakePreview(*p, "Buff_Gun_Tracer", false, v));
    EXPECT_EQ(v.level, 8);
    EXPECT_EQ(v.value1, "+32");
    EXPECT_EQ(v.value2, "1 از 3");
    EXPECT_EQ(v.buttonLabel, "حذف کردن");
    EXPECT_FALSE(R::MakePreview(*p, "S_Mechanic", true, v)) << "not owned";
}

}  // namespace
}  // namespace game::testing
