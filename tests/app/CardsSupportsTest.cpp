// Every support on a real battle: one call-in from its button, the numbers of its card's level,
// what it lands on, how its kills count, and the button dimmed for the rest of the battle.
#include "CardsBattleFixture.h"
#include "battle/GameManager.h"
#include "cards/ReinforcementSupports.h"
#include "cards/StrikeSupports.h"
#include "cards/SupportButton.h"
#include "cards/ThunderBolt.h"
#include "core/DamageCalculator.h"
#include "core/SupportSpawnPoint.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "forces/Soldier.h"
#include "screens/GameUiManager.h"

namespace cardtest {
namespace {

using engine::FindObjectsOfType;
using game::DamageInfo;
using game::SupportBehaviorBase;
using game::SupportButton;

// Adds the lookups that the support tests share, and the common check that a support is used up.
// The lookups give null when there is nothing at the index, so that a test can assert on them
// before going on.
class Supports : public CardsBattle {
public:
    // The index follows the order of the search. Where a test has cards of both button groups, it
    // tells the buttons apart by their Key instead.
    SupportButton* Button(size_t i = 0) {
        std::vector<SupportButton*> all = FindObjectsOfType<SupportButton>(true);
        return i < all.size() ? all[i] : nullptr;
    }
    // The manager's list holds a wider type, hence the cast; an entry that is no
    // SupportBehaviorBase gives null just like an index past the end.
    SupportBehaviorBase* Support(size_t i = 0) {
        auto& list = Manager()->currentSupports;
        return i < list.size() ? dynamic_cast<SupportBehaviorBase*>(list[i].Get()) : nullptr;
    }
    // The first enemy vehicle is on the field.
    void WaitForVehicles() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on after a timeout and fails again further down.
        ASSERT_TRUE(Until([] { return game::EntityManager::Instance->GetNearestEnemyForceVehicle() != nullptr; }));
    }
    // The button was pressed once for good: the support is listed once, the button dimmed and
    // off, and a second press changes nothing.
    void ExpectSpent(SupportButton& b, SupportBehaviorBase& s) {
        // Expects a battle in which one card id has been used so far, and a support that has
        // already done its work: a strike still in flight is not empty yet.
        EXPECT_TRUE(b.Used());
        EXPECT_FALSE(b.button->interactable);
        EXPECT_FLOAT_EQ(b.IconImage->color.a, 0.5f);
        // The size is asserted, not just expected, because the next line reads the first entry.
        ASSERT_EQ(Manager()->usedSupports.size(), 1u);
        EXPECT_EQ(Manager()->usedSupports[0].ID, s.cardData->ID);
        // Pressing again goes through the same Button as a player's tap; a frame later the list
        // must still have its single entry.
        b.button->Press();
        Frames();
        EXPECT_EQ(Manager()->usedSupports.size(), 1u);
        EXPECT_TRUE(s.IsEmpty());
    }
};

// The numbers that a strike's missile must carry at level 5.
struct StrikeRow {
    const char* card;
    int damage;
    int radius;  // 0: the missile's own
};

// Follows one strike per row from the waiting button to the landed missile. The support passes
// through three states: unused, used but not empty while the missile flies, and done and empty
// once it has landed.
TEST_F(Supports, EachMissileStrikeFliesOnceWithItsLevelsDamageAndCountsAsASupport) {
    const StrikeRow rows[] = {{"S_CruiseMissle", 5500, 20},
                              {"S_HypersonicMissle", 7000, 15},
                              {"S_Jagm", 800, 15},
                              {"S_MOAB", 5500, 16}};  // 2 x 5 + 6: smaller than the missile's own 20
    for (const StrikeRow& row : rows) {
        SCOPED_TRACE(row.card);
        Start({std::string(row.card) + ":5"}, 5);
        // The strikes are called in only when there is a vehicle on the field to aim at.
        WaitForVehicles();
        SupportButton* b = Button();
        SupportBehaviorBase* s = Support();
        ASSERT_TRUE(b && s);
        EXPECT_EQ(b->Key, "Q");
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
        EXPECT_FALSE(s->IsEmpty());
        b->button->Press();
        // Looked up without a frame in between, so the press itself has to create the missile, and
        // exactly one.
        std::vector<game::SupportMissle*> flying = FindObjectsOfType<game::SupportMissle>();
        ASSERT_EQ(flying.size(), 1u);
        game::SupportMissle* m = flying[0];
        EXPECT_EQ(m->DamageAmount, row.damage);
        EXPECT_EQ(m->blast.damageArea, row.radius);
        // The missile must know its support, because its landing is what marks the support as
        // done. Its kills are counted as DontUse_Support and not under one of the drone's weapons.
        EXPECT_EQ(m->GetSupportBehavior(), s);
        EXPECT_EQ(game::DamageCalculator::KillWeaponType(m), game::WeaponType::DontUse_Support);
        EXPECT_TRUE(s->isUsed);
        EXPECT_FALSE(s->IsEmpty()) << "in flight the strike is not spent";
        ASSERT_TRUE(Until([s] { return s->isDone; }, 60 * 20)) << "the missile lands";
        ExpectSpent(*b, *s);
        // The missile has to be gone before the next row starts, which again expects to find
        // exactly one in the air.
        EXPECT_TRUE(FindObjectsOfType<game::SupportMissle>().empty());
    }
}

// The marker hangs on the vehicle for as long as the missile flies and is removed with the
// landing.
TEST_F(Supports, TheGuidedMissileMarksTheVehicleItHomesOnUntilItLands) {
    Start({"S_Jagm:1"}, 5);
    WaitForVehicles();
    // Taken before the press, so that it is the vehicle the missile will choose as well.
    game::Entity* vehicle = game::EntityManager::Instance->GetNearestEnemyForceVehicle();
    Button()->button->Press();
    auto* jagm = dynamic_cast<game::S_Jagm*>(Support());
    // The marker appears some frames after the press. Stopping at isDone too means that a missile
    // which lands without ever making a marker fails at the next line and not by running out of
    // time.
    ASSERT_TRUE(Until([jagm] { return bool(jagm->entityMarkerUi) || jagm->isDone; }, 30));
    ASSERT_TRUE(jagm->entityMarkerUi);
    EXPECT_EQ(jagm->entityMarkerUi->transform().Parent(), &vehicle->transform());
    ASSERT_TRUE(Until([jagm] { return jagm->isDone; }, 60 * 20));
    // One more frame, because the marker goes after the support is done; its handle then reads as
    // empty.
    Frames();
    EXPECT_FALSE(jagm->entityMarkerUi);
}

// Asks for a marker without calling in a strike, and removes the target while the marker is still
// loading.
TEST_F(Supports, AMarkerWhoseTargetDiesBeforeItLoadsIsNeverMade) {
    Start({"S_Jagm:1"}, 5);
    WaitForVehicles();
    game::Entity* vehicle = game::EntityManager::Instance->GetNearestEnemyForceVehicle();
    auto* jagm = dynamic_cast<game::S_Jagm*>(Support());
    jagm->InstanceMarker(&vehicle->transform());
    // No frame runs between the request and this line, so the marker cannot have been made yet.
    engine::Destroy(vehicle->gameObject());
    // Enough frames for a pending load to finish; it must notice that its target is gone and make
    // nothing.
    Frames(3);
    EXPECT_FALSE(jagm->entityMarkerUi);
}

// Three objects hand over to each other: the support sends an aircraft, the aircraft drops a line
// of explosions, and the first bomb reports the support as done while the aircraft is still flying
// off.
TEST_F(Supports, TheBombingRunBombsTheEnemyNearestTheFriendAndItsKillsStayOutOfTheGoals) {
    Start({"S_ThunderBolt:5"}, 5);
    WaitForVehicles();
    SupportButton* b = Button();
    auto* bolt = dynamic_cast<game::S_ThunderBolt*>(Support());
    ASSERT_TRUE(b && bolt);
    b->button->Press();
    std::vector<game::S_ThunderBolt_Missle*> planes = FindObjectsOfType<game::S_ThunderBolt_Missle>();
    ASSERT_EQ(planes.size(), 1u);
    // A bomb carries a quarter of the card's 1200, so 300 at level 5. The aircraft passes the same
    // number on to the explosions, checked below.
    EXPECT_FLOAT_EQ(planes[0]->DamageAmount, 1200.f * 0.25f);
    EXPECT_TRUE(planes[0]->EntityTarget);
    ASSERT_TRUE(Until([] { return !FindObjectsOfType<game::S_ThinderBolt_Explosion>().empty(); }, 60 * 15))
        << "the aircraft reaches its target and drops";
    game::S_ThinderBolt_Explosion* line = FindObjectsOfType<game::S_ThinderBolt_Explosion>()[0];
    EXPECT_FLOAT_EQ(line->DamageAmount, 300.f);
    // Unlike a missile strike, whose kills count as DontUse_Support, the bombs report no weapon
    // type at all.
    EXPECT_EQ(game::DamageCalculator::KillWeaponType(line), game::WeaponType::None);
    ASSERT_TRUE(Until([bolt] { return bolt->isDone; }, 10)) << "the first bomb lands the support";
    EXPECT_FALSE(bolt->entityMarkerUi);
    ExpectSpent(*b, *bolt);
    // The aircraft climbs away and leaves.
    EXPECT_TRUE(Until([] { return FindObjectsOfType<game::S_ThunderBolt_Missle>().empty(); }, 60 * 20));
}

// Two cards with the same id make two separate squads. Each one occupies a spawn point for its
// stay and gives it back when it leaves.
TEST_F(Supports, TheSquadTakesAFreeSpawnPointFightsAndLeavesAfterItsSeconds) {
    Start({"S_SpecialForces:1", "S_SpecialForces:1"}, 5);
    SupportButton* first = Button(0);
    SupportButton* second = Button(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Key, "A");
    EXPECT_EQ(second->Key, "S");
    auto* squadA = dynamic_cast<game::S_SpecialForces*>(Support(0));
    auto* squadB = dynamic_cast<game::S_SpecialForces*>(Support(1));
    // No frame passes between the two presses, so the first squad must mark its point as taken at
    // once or the second would get the same one.
    first->button->Press();
    second->button->Press();
    ASSERT_TRUE(squadA->spawnpoint && squadB->spawnpoint);
    EXPECT_NE(squadA->spawnpoint.Get(), squadB->spawnpoint.Get()) << "two squads, two points";
    EXPECT_TRUE(squadA->spawnpoint->isEquipied);
    ASSERT_EQ(squadA->SpecialForces.size(), 3u);
    for (const auto& soldier : squadA->SpecialForces) {
        ASSERT_TRUE(soldier);
        EXPECT_EQ(soldier->Type, game::EntityType::Freind);
        EXPECT_LT(glm::distance(soldier->transform().Position(), squadA->spawnpoint->transform().Position()), 3.f);
    }
    // The squad's soldiers are friends too, and the first friend in the list is the one the battle
    // is about, so they have to be added behind it.
    EXPECT_EQ(Registry().Friends().front().Get(), Friend()) << "the protected friend stays the first friend";
    // The two waits enclose the 15 seconds of level 1: still there after 14.5, gone after 15.5.
    Seconds(14.5f);
    EXPECT_FALSE(squadA->isDone);
    Seconds(1.f);  // 15 seconds at level 1
    EXPECT_TRUE(squadA->isDone);
    EXPECT_FALSE(squadA->spawnpoint->isEquipied);
    // A soldier may already have been removed or may still be lying there dead; both count as
    // having left.
    for (const auto& soldier : squadA->SpecialForces) EXPECT_TRUE(!soldier || soldier->health->isDead);
    EXPECT_EQ(Manager()->usedSupports.size(), 1u) << "one card id, listed once";
}

// The repair happens in the press itself: the health is checked before any frame has run. 100 - 50
// + 35 at level 5 gives 85.
TEST_F(Supports, TheMechanicRepairsTheFriendAtOnceAndShowsIt) {
    Start({"S_Mechanic:5"}, 5);
    game::Health* h = Friend()->health.Get();
    h->TakeDamage(50);
    SupportButton* b = Button();
    SupportBehaviorBase* s = Support();
    EXPECT_EQ(b->Key, "A");
    b->button->Press();
    EXPECT_FLOAT_EQ(h->HealthAmount(), 85.f);
    EXPECT_FLOAT_EQ(Registry().FriendHealthPercentage(), 85.f);
    EXPECT_TRUE(s->isDone);
    // The number on the screen follows a little later than the health, so it gets two frames.
    Frames(2);
    EXPECT_EQ(game::GameUiManager::instance->HealthText->text, "+35");
    ExpectSpent(*b, *s);
}

// One card from each button group, to show that a key reaches its own button and leaves the other
// alone.
TEST_F(Supports, TheDesktopKeyPressesTheButtonOnceAndNotWhilePaused) {
    Start({"S_Mechanic:1", "S_CruiseMissle:1"}, 5);
    SupportButton* strike = nullptr;
    SupportButton* repair = nullptr;
    // Sorted by key, so the test does not depend on the order in which the buttons are found.
    for (SupportButton* b : FindObjectsOfType<SupportButton>(true)) (b->Key == "Q" ? strike : repair) = b;
    ASSERT_TRUE(strike && repair);
    EXPECT_EQ(repair->Key, "A");
    // A time scale of 0 is the pause. The key goes down and up again within it, so no press is
    // left over for the time after.
    Time::timeScale = 0.f;
    engine::Input::SetButton("A", true);
    Frames();
    engine::Input::SetButton("A", false);
    Frames();
    EXPECT_FALSE(repair->Used()) << "a paused battle takes no call-in";
    // Time has to run again before the same key is tried, which shows that the pause alone held
    // back the first press.
    Time::timeScale = 1.f;
    engine::Input::SetButton("A", true);
    Frames();
    engine::Input::SetButton("A", false);
    Frames();
    EXPECT_TRUE(repair->Used());
    EXPECT_FALSE(strike->Used());
    EXPECT_EQ(Manager()->usedSupports.size(), 1u);
}

// A strike in flight keeps the battle from ending for want of ammunition; once it has landed and
// the wait is over, the battle ends with enemies left.
TEST_F(Supports, EmptyWeaponsWaitForTheStrikeInTheAir) {
    // The order matters: the weapons are emptied first, the strike goes up, and only then does the
    // last impact make the manager look at the ammunition.
    Start({"S_CruiseMissle:1"}, 5);
    WaitForVehicles();
    game::GameResult result = game::GameResult::None;
    // Records how the battle ended; None means that it is still going on.
    game::GameManager::Instance->OnEnd.Add([&result](game::GameResult r) { result = r; });
    for (auto& w : Manager()->CurrentWeapons) w->Ammo = 0;
    SupportBehaviorBase* s = Support();
    Button()->button->Press();
    ASSERT_EQ(FindObjectsOfType<game::SupportMissle>().size(), 1u);
    Manager()->ShotHittedEvent(DamageInfo{});  // a weapon's last impact while the missile flies
    ASSERT_TRUE(Until([s] { return s->isDone; }, 60 * 20));
    // The landing alone does not end the battle either: there is a wait after it, which the 1.6
    // seconds below outlast.
    EXPECT_EQ(result, game::GameResult::None);
    Seconds(1.6f);
    EXPECT_EQ(result, game::GameResult::LooseLowAmmo);
}

// The support's object gone (the battle left) while its missile and its squad's wait are still
// under way: the missile still explodes, and nothing reaches for the support.
TEST_F(Supports, AStrikeOutlivingItsSupportLandsWithoutIt) {
    // One support of each sort: the missile still needs its landing and the squad still waits for
    // its 15 seconds when their supports are taken away.
    Start({"S_MOAB:1", "S_SpecialForces:1"}, 5);
    WaitForVehicles();
    for (SupportButton* b : FindObjectsOfType<SupportButton>(true)) b->button->Press();
    ASSERT_EQ(FindObjectsOfType<game::SupportMissle>().size(), 1u);
    // Removes the parent of the supports, and the supports with it, while leaving the missile in
    // the air.
    engine::Destroy(Manager()->SupportLogicParent.Get());
    Frames();
    EXPECT_TRUE(Until([] { return FindObjectsOfType<game::SupportMissle>().empty(); }, 60 * 20));
    // Longer than the 15 seconds of level 1, so the squad's wait runs out inside the test; coming
    // through it without a crash is the result.
    Seconds(20.f);  // past the squad's stay
}

// A buff is loaded, so there are cards in play, yet a buff is no support: the list stays empty and
// both groups of buttons are switched off.
TEST_F(Supports, ABattleWithoutSupportsShowsNoButtonGroups) {
    Start({"Buff_Gun_Tracer:1"}, 5);
    EXPECT_TRUE(Manager()->currentSupports.empty());
    EXPECT_FALSE(Manager()->SupportButtonParent_SuperWeapon->activeSelf());
    EXPECT_FALSE(Manager()->SupportButtonParent_Reinforment->activeSelf());
    EXPECT_EQ(Button(), nullptr);
}

}  // namespace
}  // namespace cardtest
