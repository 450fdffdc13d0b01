// Every card's numbers and value texts at levels 1, 2 and 10, against the designers' table;
// the display cache and the catalogue lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Boot.h"
#include "GameData.h"
#include "cards/BuffBehaviorBase.h"
#include "cards/Card.h"
#include "cards/CardManager.h"
#include "cards/DataRepository.h"
#include "cards/ReinforcementSupports.h"
#include "cards/StrikeSupports.h"
#include "cards/ThunderBolt.h"
#include "engine/core/Engine.h"
#include "profile/Player.h"

namespace game::testing {
namespace {

// One expected result: the class `cls` at `level` must give v1 from Value1(), v2 from Value2() and
// exactly `texts` from GetValue(). v2 is 0 where the class has no second number, even if it shows
// a second text: Buff_Gun_NeverMiss shows "1", and Buff_Hydra_LaserOn the Persian word for "on",
// with v2 at 0.
struct ValueRow {
    const char* cls;
    int level;
    int v1, v2;
    std::vector<std::string> texts;
};

// Three rows for each of the 38 buffs. Levels 1 and 2 fix the start and the step; level 10 shows
// limits that two levels can't. Buff_Drone_Kevlar climbs straight: 10, 13, then 10 + 9 * 3 = 37.
// Buff_Gun_MercyMission goes 30, 40 and would reach 120, but stays at 100. The second number of
// Buff_Gun_Tracer falls by 1 a level from 10 and stops at 3 instead of reaching 1.
const ValueRow kBuffRows[] = {
    {"Buff_Drone_BiggerBoom", 1, 50, 0, {"+50"}},
    {"Buff_Drone_BiggerBoom", 2, 100, 0, {"+100"}},
    {"Buff_Drone_BiggerBoom", 10, 500, 0, {"+500"}},
    {"Buff_Drone_FriendlyMaxHP", 1, 10, 0, {"+10"}},
    {"Buff_Drone_FriendlyMaxHP", 2, 20, 0, {"+20"}},
    {"Buff_Drone_FriendlyMaxHP", 10, 100, 0, {"+100"}},
    {"Buff_Drone_Kevlar", 1, 10, 0, {"-10%"}},
    {"Buff_Drone_Kevlar", 2, 13, 0, {"-13%"}},
    {"Buff_Drone_Kevlar", 10, 37, 0, {"-37%"}},
    {"Buff_Drone_LargeHardPoint", 1, 2, 0, {"+2"}},
    {"Buff_Drone_LargeHardPoint", 2, 3, 0, {"+3"}},
    {"Buff_Drone_LargeHardPoint", 10, 11, 0, {"+11"}},
    {"Buff_Drone_LargeHydraPod", 1, 2, 0, {"+2"}},
    {"Buff_Drone_LargeHydraPod", 2, 4, 0, {"+4"}},
    {"Buff_Drone_LargeHydraPod", 10, 20, 0, {"+20"}},
    {"Buff_Drone_LargeLinkLessMag", 1, 5, 0, {"+5"}},
    {"Buff_Drone_LargeLinkLessMag", 2, 7, 0, {"+7"}},
    {"Buff_Drone_LargeLinkLessMag", 10, 23, 0, {"+23"}},
    {"Buff_Drone_MakeASplash", 1, 5, 0, {"+5%"}},
    {"Buff_Drone_MakeASplash", 2, 7, 0, {"+7%"}},
    {"Buff_Drone_MakeASplash", 10, 23, 0, {"+23%"}},
    {"Buff_Drone_MKIIGun", 1, 5, 0, {"+5"}},
    {"Buff_Drone_MKIIGun", 2, 10, 0, {"+10"}},
    {"Buff_Drone_MKIIGun", 10, 50, 0, {"+50"}},
    {"Buff_Drone_MKIIHardPoint", 1, 5, 0, {"+5%"}},
    {"Buff_Drone_MKIIHardPoint", 2, 8, 0, {"+8%"}},
    {"Buff_Drone_MKIIHardPoint", 10, 32, 0, {"+32%"}},
    {"Buff_Drone_MKIIHellfire", 1, 80, 0, {"+80"}},
    {"Buff_Drone_MKIIHellfire", 2, 100, 0, {"+100"}},
    {"Buff_Drone_MKIIHellfire", 10, 260, 0, {"+260"}},
    {"Buff_Drone_MKIIHydra70", 1, 12, 0, {"+12"}},
    {"Buff_Drone_MKIIHydra70", 2, 24, 0, {"+24"}},
    {"Buff_Drone_MKIIHydra70", 10, 120, 0, {"+120"}},
    {"Buff_Drone_MKIIHydraPod", 1, 5, 0, {"+5%"}},
    {"Buff_Drone_MKIIHydraPod", 2, 8, 0, {"+8%"}},
    {"Buff_Drone_MKIIHydraPod", 10, 28, 0, {"+28%"}},
    {"Buff_Drone_MKIILinkLessMag", 1, 5, 0, {"+5%"}},
    {"Buff_Drone_MKIILinkLessMag", 2, 7, 0, {"+7%"}},
    {"Buff_Drone_MKIILinkLessMag", 10, 19, 0, {"+19%"}},
    {"Buff_Gun_AirBonus", 1, 5, 0, {"+5"}},
    {"Buff_Gun_AirBonus", 2, 10, 0, {"+10"}},
    {"Buff_Gun_AirBonus", 10, 50, 0, {"+50"}},
    {"Buff_Gun_TrackBonus", 1, 5, 0, {"+5"}},
    {"Buff_Gun_TrackBonus", 2, 10, 0, {"+10"}},
    {"Buff_Gun_TrackBonus", 10, 50, 0, {"+50"}},
    {"Buff_Gun_WheelBonus", 1, 5, 0, {"+5"}},
    {"Buff_Gun_WheelBonus", 2, 10, 0, {"+10"}},
    {"Buff_Gun_WheelBonus", 10, 50, 0, {"+50"}},
    {"Buff_Gun_SharpnelRounds", 1, 20, 0, {"%20"}},
    {"Buff_Gun_SharpnelRounds", 2, 30, 0, {"%30"}},
    {"Buff_Gun_SharpnelRounds", 10, 110, 0, {"%110"}},
    {"Buff_Gun_DepletedUraniumv", 1, 10, 10, {"+10", "1 از 10"}},
    {"Buff_Gun_DepletedUraniumv", 2, 20, 9, {"+20", "1 از 9"}},
    {"Buff_Gun_DepletedUraniumv", 10, 100, 3, {"+100", "1 از 3"}},
    {"Buff_Gun_Tracer", 1, 4, 10, {"+4", "1 از 10"}},
    {"Buff_Gun_Tracer", 2, 8, 9, {"+8", "1 از 9"}},
    {"Buff_Gun_Tracer", 10, 40, 3, {"+40", "1 از 3"}},
    {"Buff_Gun_NeverMiss", 1, 30, 0, {"+30", "1"}},
    {"Buff_Gun_NeverMiss", 2, 50, 0, {"+50", "1"}},
    {"Buff_Gun_NeverMiss", 10, 210, 0, {"+210", "1"}},
    {"Buff_Gun_LastResort", 1, 20, 11, {"+20", "%11"}},
    {"Buff_Gun_LastResort", 2, 40, 12, {"+40", "%12"}},
    {"Buff_Gun_LastResort", 10, 200, 20, {"+200", "%20"}},
    {"Buff_Gun_MercyMission", 1, 30, 0, {"30%"}},
    {"Buff_Gun_MercyMission", 2, 40, 0, {"40%"}},
    {"Buff_Gun_MercyMission", 10, 100, 0, {"100%"}},
    {"Buff_Gun_StrikeOut", 1, 5, 0, {"%5"}},
    {"Buff_Gun_StrikeOut", 2, 8, 0, {"%8"}},
    {"Buff_Gun_StrikeOut", 10, 32, 0, {"%32"}},
    {"Buff_Hydra_TrackBuster", 1, 10, 0, {"+10"}},
    {"Buff_Hydra_TrackBuster", 2, 20, 0, {"+20"}},
    {"Buff_Hydra_TrackBuster", 10, 100, 0, {"+100"}},
    {"Buff_Hydra_WheelBuster", 1, 10, 0, {"+10"}},
    {"Buff_Hydra_WheelBuster", 2, 20, 0, {"+20"}},
    {"Buff_Hydra_WheelBuster", 10, 100, 0, {"+100"}},
    {"Buff_Hydra_FalloffZone", 1, 3, 0, {"-3%"}},
    {"Buff_Hydra_FalloffZone", 2, 6, 0, {"-6%"}},
    {"Buff_Hydra_FalloffZone", 10, 30, 0, {"-30%"}},
    {"Buff_Hydra_SplashDamage", 1, 9, 0, {"+9%"}},
    {"Buff_Hydra_SplashDamage", 2, 10, 0, {"+10%"}},
    {"Buff_Hydra_SplashDamage", 10, 18, 0, {"+18%"}},
    {"Buff_Hydra_LaserOn", 1, 3, 0, {"+3", "روشن"}},
    {"Buff_Hydra_LaserOn", 2, 6, 0, {"+6", "روشن"}},
    {"Buff_Hydra_LaserOn", 10, 30, 0, {"+30", "روشن"}},
    {"Buff_Hydra_StrikeOut", 1, 5, 0, {"%5"}},
    {"Buff_Hydra_StrikeOut", 2, 10, 0, {"%10"}},
    {"Buff_Hydra_StrikeOut", 10, 50, 0, {"%50"}},
    {"Buff_Hydra_FinalResort", 1, 50, 11, {"+50", "%11"}},
    {"Buff_Hydra_FinalResort", 2, 100, 12, {"+100", "%12"}},
    {"Buff_Hydra_FinalResort", 10, 500, 20, {"+500", "%20"}},
    {"Buff_Hydra_ThirdTimeLucky", 1, 75, 3, {"+75", "1 از 3"}},
    {"Buff_Hydra_ThirdTimeLucky", 2, 150, 3, {"+150", "1 از 3"}},
    {"Buff_Hydra_ThirdTimeLucky", 10, 750, 3, {"+750", "1 از 3"}},
    {"Buff_Hellfire_AirBreaker", 1, 50, 0, {"+50"}},
    {"Buff_Hellfire_AirBreaker", 2, 100, 0, {"+100"}},
    {"Buff_Hellfire_AirBreaker", 10, 500, 0, {"+500"}},
    {"Buff_Hellfire_TrackBreaker", 1, 50, 0, {"+50"}},
    {"Buff_Hellfire_TrackBreaker", 2, 100, 0, {"+100"}},
    {"Buff_Hellfire_TrackBreaker", 10, 500, 0, {"+500"}},
    {"Buff_Hellfire_WheelBreaker", 1, 50, 0, {"+50"}},
    {"Buff_Hellfire_WheelBreaker", 2, 100, 0, {"+100"}},
    {"Buff_Hellfire_WheelBreaker", 10, 500, 0, {"+500"}},
    {"Buff_Hellfire_EnhancedFallOff", 1, 3, 0, {"-3%"}},
    {"Buff_Hellfire_EnhancedFallOff", 2, 6, 0, {"-6%"}},
    {"Buff_Hellfire_EnhancedFallOff", 10, 30, 0, {"-30%"}},
    {"Buff_Hellfire_EnhancedPayload", 1, 5, 0, {"%5"}},
    {"Buff_Hellfire_EnhancedPayload", 2, 7, 0, {"%7"}},
    {"Buff_Hellfire_EnhancedPayload", 10, 23, 0, {"%23"}},
    {"Buff_Hellfire_LaserOff", 1, 20, 0, {"+20", "خاموش"}},
    {"Buff_Hellfire_LaserOff", 2, 40, 0, {"+40", "خاموش"}},
    {"Buff_Hellfire_LaserOff", 10, 200, 0, {"+200", "خاموش"}},
    {"Buff_Hellfire_NukeIrFromOrbit", 1, 200, 25, {"200", "25%"}},
    {"Buff_Hellfire_NukeIrFromOrbit", 2, 250, 30, {"250", "30%"}},
    {"Buff_Hellfire_NukeIrFromOrbit", 10, 650, 70, {"650", "70%"}},
};

// The seven supports at the same three levels. These rows climb straight with no limit by level
// 10: S_MOAB gives 1500 + 9 * 1000 = 10500 and 8 + 9 * 2 = 26. The second text of S_SpecialForces
// carries the Persian word for seconds after its number.
const ValueRow kSupportRows[] = {
    {"S_CruiseMissle", 1, 1500, 0, {"1500"}},
    {"S_CruiseMissle", 2, 2500, 0, {"2500"}},
    {"S_CruiseMissle", 10, 10500, 0, {"10500"}},
    {"S_HypersonicMissle", 1, 5000, 0, {"5000"}},
    {"S_HypersonicMissle", 2, 5500, 0, {"5500"}},
    {"S_HypersonicMissle", 10, 9500, 0, {"9500"}},
    {"S_Jagm", 1, 600, 0, {"600"}},
    {"S_Jagm", 2, 650, 0, {"650"}},
    {"S_Jagm", 10, 1050, 0, {"1050"}},
    {"S_MOAB", 1, 1500, 8, {"1500", "8"}},
    {"S_MOAB", 2, 2500, 10, {"2500", "10"}},
    {"S_MOAB", 10, 10500, 26, {"10500", "26"}},
    {"S_ThunderBolt", 1, 800, 0, {"800"}},
    {"S_ThunderBolt", 2, 900, 0, {"900"}},
    {"S_ThunderBolt", 10, 1700, 0, {"1700"}},
    {"S_SpecialForces", 1, 8, 15, {"8", "15 ثانیه"}},
    {"S_SpecialForces", 2, 16, 16, {"16", "16 ثانیه"}},
    {"S_SpecialForces", 10, 80, 24, {"80", "24 ثانیه"}},
    {"S_Mechanic", 1, 15, 0, {"+15"}},
    {"S_Mechanic", 2, 20, 0, {"+20"}},
    {"S_Mechanic", 10, 60, 0, {"+60"}},
};

// Turns a row's class name into a component, since AddComponent needs the type at compile time. A
// name without its own branch falls through to S_Mechanic, so a new support in kSupportRows needs
// a branch here too; otherwise its row would be compared with the numbers of S_Mechanic.
SupportBehaviorBase* AddSupport(GameObject* go, const std::string& cls) {
    if (cls == "S_CruiseMissle") return go->AddComponent<S_CruiseMissle>();
    if (cls == "S_HypersonicMissle") return go->AddComponent<S_HypersonicMissle>();
    if (cls == "S_Jagm") return go->AddComponent<S_Jagm>();
    if (cls == "S_MOAB") return go->AddComponent<S_MOAB>();
    if (cls == "S_ThunderBolt") return go->AddComponent<S_ThunderBolt>();
    if (cls == "S_SpecialForces") return go->AddComponent<S_SpecialForces>();
    return go->AddComponent<S_Mechanic>();
}

class CardValues : public ::testing::Test {
protected:
    // The engine is reset before the player is created, so the player belongs to the fresh state.
    // Behaviours cached on cards are dropped as well, because a test that inherited one could read
    // numbers tied to an earlier player.
    void SetUp() override {
        engine::Engine::Reset(1);
        Log::SetQuiet(true);
        Card::ClearBehaviors();
        Player::CreateNew();
    }
    // Cards keep the behaviour they made for display, so it is dropped here before another test,
    // with its own player, asks for one.
    void TearDown() override { Card::ClearBehaviors(); }
};

TEST_F(CardValues, EveryBuffShowsItsNumbersAndTextsByLevel) {
    // Guards the table's coverage: a 39th behaviour fails here, as a reminder that it needs its
    // three rows. The loop alone would pass without them, since it visits only what the table
    // lists.
    EXPECT_EQ(BuffBehaviorNames().size(), 38u);
    for (const ValueRow& row : kBuffRows) {
        // Puts class and level into the failure message, e.g. "Buff_Gun_Tracer L10"; without it a
        // mismatch in the loop would not say which row it came from.
        SCOPED_TRACE(std::string(row.cls) + " L" + std::to_string(row.level));
        std::unique_ptr<BuffBehaviorBase> b = MakeBuffBehavior(row.cls);
        // A null behaviour must end the test, as the next lines dereference it.
        ASSERT_TRUE(b);
        // The level comes from this local record, not from the player, so the row needs no
        // unlocked card. The record stays alive through the calls on b below.
        const CardData record{row.cls, row.level};
        b->Initialize(&record, nullptr);
        // The values are whole numbers even where the step seems not to be.
        // Buff_Drone_MKIIHydraPod gives 5, 8, 28, which fits a step of 2.5 with halves rounded up
        // (7.5 to 8, 27.5 to 28); a step of 3 would reach 32. Buff_Drone_MKIILinkLessMag gives 5,
        // 7, 19, which fits 1.5 in the same way (6.5 to 7, 18.5 to 19).
        EXPECT_EQ(b->Value1(), row.v1);
        EXPECT_EQ(b->Value2(), row.v2);
        // Compares the number of texts, their order and each character. The place of the percent
        // sign is part of the expectation: "+5%", "%5" and "30%" all occur in the table.
        EXPECT_EQ(b->GetValue(), row.texts);
        // A display copy changes nothing, whatever is raised on it.
        b->onValidate.Raise();
        // No weapon or battle is set up here, and the DamageInfo below is default-built, so
        // handlers behind these events must cope with having nothing to act on.
        b->onFire.Raise();
        b->onFireHit.Raise(DamageInfo{});
    }
}

TEST_F(CardValues, EverySupportShowsItsNumbersAndTextsByLevel) {
    // Supports are components, unlike the buffs, so a row gets its own GameObject to carry one.
    // The objects stay in the scene until the next engine reset.
    for (const ValueRow& row : kSupportRows) {
        SCOPED_TRACE(std::string(row.cls) + " L" + std::to_string(row.level));
        GameObject* go = GameObject::Create(row.cls);
        SupportBehaviorBase* s = AddSupport(go, row.cls);
        const CardData record{row.cls, row.level};
        // No frame is stepped before the values are read, so the numbers must be ready as soon as
        // Initialize returns.
        s->Initialize(&record);
        EXPECT_EQ(s->Value1(), row.v1);
        EXPECT_EQ(s->Value2(), row.v2);
        EXPECT_EQ(s->GetValue(), row.texts);
    }
}

// An unknown name gives an empty pointer rather than a default behaviour, so callers have to test
// the result before using it.
TEST_F(CardValues, AnUnknownClassNameMakesNoBehaviour) {
    EXPECT_FALSE(MakeBuffBehavior("Buff_Gun_Nothing"));
    EXPECT_FALSE(MakeBuffBehavior("buff_gun_tracer"));  // names are exact
}

class Catalogue : public CardValues {
protected:
    // Extends the base setup with the game's own data. The classes are registered before the data
    // is loaded, because asset files name their types as strings, such as "CardsListSO" in the
    // test with the twins. TearDown is inherited.
    void SetUp() override {
        CardValues::SetUp();
        RegisterGameClasses();
        LoadGameData();
    }
};

TEST_F(Catalogue, HoldsOneCardPerBehaviourWithTheKindsAndRarities) {
    const CardsListSO* list = DataRepository::Catalogue();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Buffs.size(), 38u);
    EXPECT_EQ(list->Supports.size(), 7u);
    // Indexed by the enum's value, so EquipmentType must stay within 0 to 5; a seventh kind needs
    // a larger array. The six counts below add up to the lists: 13 + 10 + 8 + 7 = 38 buffs and 2 +
    // 5 = 7 supports.
    int perKind[6] = {};
    for (const Buff& b : list->Buffs) ++perKind[int(b.EquipmentType)];
    for (const Support& s : list->Supports) ++perKind[int(s.EquipmentType)];
    EXPECT_EQ(perKind[int(EquipmentType::Drone)], 13);
    EXPECT_EQ(perKind[int(EquipmentType::Gun)], 10);
    EXPECT_EQ(perKind[int(EquipmentType::Hydra)], 8);
    EXPECT_EQ(perKind[int(EquipmentType::Hellfire)], 7);
    EXPECT_EQ(perKind[int(EquipmentType::Reinforcement)], 2);
    EXPECT_EQ(perKind[int(EquipmentType::SuperWeapon)], 5);
    const Card* moab = DataRepository::GetCard("S_MOAB");
    ASSERT_TRUE(moab);
    // GetCard returns the base type Card; the cast proves that the object behind it really is the
    // Support from the second list.
    EXPECT_TRUE(dynamic_cast<const Support*>(moab));
    EXPECT_EQ(moab->CardName, "مادر بمب‌ها");
    EXPECT_FALSE(DataRepository::GetCard("s_moab"));
}

TEST_F(Catalogue, ABuffAndASupportSharingAnIdFindTheBuff) {
    ASSERT_TRUE(engine::AssetDatabase::AddFile("test/cards.json", R"({"assets": [
        {"address": "Twins", "type": "CardsListSO", "fields": {
          "Buffs": [{"CardID": "Twin", "EquipmentType": 0, "BuffBehaviorClassName": "Buff_Gun_Tracer"}],
          "Supports": [{"CardID": "Twin", "EquipmentType": 5}, {"CardID": "Other", "EquipmentType": 4}]}}]})"));
    // Points the catalogue at the small "Twins" asset, so the lookups below search that list.
    // "Twin" is in both of its lists and must come back as a Buff; "Other" is only among the
    // supports, which shows that the search goes on to them.
    GameObject::Create("Cards")->AddComponent<CardManager>()->buffListSO.address = "Twins";
    EXPECT_TRUE(dynamic_cast<const Buff*>(DataRepository::GetCard("Twin")));
    EXPECT_TRUE(dynamic_cast<const Support*>(DataRepository::GetCard("Other")));
}

TEST_F(Catalogue, TheDisplayBehaviourIsCachedAndFollowsThePlayersRecord) {
    Player& p = *Player::CurrentPlayer;
    // The player owns both cards at level 1, which is where the first set of expected texts comes
    // from.
    p.UnlockedCards.push_back({"Buff_Gun_Tracer", 1});
    p.UnlockedCards.push_back({"S_Mechanic", 1});
    const Card* tracer = DataRepository::GetCard("Buff_Gun_Tracer");
    const Card* mechanic = DataRepository::GetCard("S_Mechanic");
    ASSERT_TRUE(tracer && mechanic);
    ICardBehavior* shown = tracer->GetBehavior();
    ICardBehavior* repair = mechanic->GetBehavior();
    ASSERT_TRUE(shown && repair);
    // Asking again must return the same object, as callers may hold on to the pointer. The level
    // change further down is read through these same pointers.
    EXPECT_EQ(tracer->GetBehavior(), shown);
    EXPECT_EQ(mechanic->GetBehavior(), repair);
    EXPECT_EQ(shown->GetValue(), (std::vector<std::string>{"+4", "1 از 10"}));
    EXPECT_EQ(repair->GetValue(), (std::vector<std::string>{"+15"}));
    // A copy received again raises the shown numbers at once.
    DataRepository::GetPlayerCardData("Buff_Gun_Tracer")->Level = 8;
    // Only the records change; GetBehavior isn't called again. The texts must therefore follow the
    // current level: the tracer at 8 shows 8 * 4 = 32 and 10 - 7 = 3, the mechanic at 3 shows 15 +
    // 2 * 5 = 25.
    DataRepository::GetPlayerCardData("S_Mechanic")->Level = 3;
    EXPECT_EQ(shown->GetValue(), (std::vector<std::string>{"+32", "1 از 3"}));
    EXPECT_EQ(repair->GetValue(), (std::vector<std::string>{"+25"}));
}

}  // namespace
}  // namespace game::testing
