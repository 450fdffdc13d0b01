// The daily missions counted where the game's own content places their listeners: in a real
// battle flown by the pilot, and on the main menu's pages pressed as a player presses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Boot.h"
#include "MenuBoot.h"
#include "SessionSteps.h"
#include "battle/GameManager.h"
#include "core/EntityManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Network.h"
#include "engine/ui/Button.h"
#include "features/DailyMission.h"
#include "features/DailyReward.h"
#include "profile/Player.h"
#include "screens/BuffPage.h"
#include "screens/MissionPage.h"
#include "screens/WeaponPage.h"
#include "weapons/EquipmentManager.h"

namespace {

using game::DailyMission;
using game::DailyMissionType;
using game::EquipmentType;
using game::WeaponType;

// Each test installs three missions through Train, drives the game by frames or button presses,
// and reads the outcome back from the player's record with Progress, keyed by Order.
// BattleMissions plays level 1 to its decision, and the won battle's expected percentages come
// from the test's own event counters. MenuMissions loads the main menu scene and presses its
// buttons. The current player and the mission logic are shared globals, so Train runs only once
// the fixture and the session or scene are set up.
DailyMission Mission(int order, DailyMissionType type) {
    DailyMission m;
    m.Order = order;
    m.Type = type;
    return m;
}

// Puts `list` in place as a new profile's training list, the three on show.
void Train(std::vector<DailyMission> list) {
    // The repository comes back const; the cast lets the test overwrite its training list in
    // place, where RefreshData then finds it.
    auto* repo = const_cast<game::DailyMissionDataRepository*>(
        engine::AssetDatabase::Get<game::DailyMissionDataRepository>(game::DailyMissionDataRepository::kAddress));
    ASSERT_TRUE(repo);
    repo->TrainingMission = std::move(list);
    game::Player* p = game::Player::CurrentPlayer;
    p->isFirstLaunch = true;
    // Every list reuses orders 1 to 3 and Progress returns the first match, so entries of an
    // earlier list must be gone before RefreshData runs.
    p->AllDailyMissions.clear();
    game::DailyMissionLogic::Instance().RefreshData();
    ASSERT_EQ(game::DailyMissionLogic::Instance().CurrentActiveDailyMissions.size(), 3u);
}

// Progress is a percentage. An order that is not in the record gives -1, so a missing mission
// fails a check for 0 instead of passing as one without progress.
float Progress(int order) {
    for (const game::DailyMissionData& d : game::Player::CurrentPlayer->AllDailyMissions)
        if (d.Order == order) return d.Progress;
    return -1.f;
}

class BattleMissions : public ::testing::Test, protected SessionSteps {
protected:
    void SetUp() override {
        options.level = 1;
        options.quiet = true;
        options.autoplay = true;
        options.seed = 1;
        // A fresh profile per test keeps one battle's progress out of the next.
        game::Player::CreateNew();
    }
    // Notes the battle's result once its scene is up.
    void Watch() {
        // Steps until both managers exist, because the tests subscribe to the equipment manager's
        // events right after this returns.
        ASSERT_TRUE(Until([] { return game::EquipmentManager::Instance && game::GameManager::Instance; }));
        // The handler must be in place before the battle ends; otherwise the result stays None.
        game::GameManager::Instance->OnEnd.Add([this](game::GameResult r) { result = r; });
    }
    game::GameResult result = game::GameResult::None;
};

TEST_F(BattleMissions, KillsShotsAndTheWonLevelCountThroughTheBattlesListener) {
    Begin(true);
    DailyMission kills = Mission(1, DailyMissionType::KillHostilesCount);
    kills.KillHostilesCount_KilledCount = 20;
    DailyMission shots = Mission(2, DailyMissionType::UseWeaponCount);
    shots.UseWeaponCount_WeaponType = WeaponType::Gun;
    shots.UseWeaponCount_Number = 1000;
    DailyMission won = Mission(3, DailyMissionType::CompleteMissionNumberX);
    won.CompleteMissionNumberX_LevelNumber = 1;
    // The missions go in before Watch steps on to the battle, so its first shot and kill can
    // already count.
    Train({kills, shots, won});

    int gunShots = 0, kills_ = 0;
    Watch();
    // The comparison adds 1 for a gun shot and 0 for another weapon, matching the mission's weapon
    // filter.
    game::EquipmentManager::Instance->onWeaponFire.Add([&](WeaponType t) { gunShots += t == WeaponType::Gun; });
    game::EntityManager::Instance->onEnemyDie.Add([&](int32_t) { ++kills_; });
    ASSERT_TRUE(Until([&] { return session.Decided(); }));
    // Leaves room for the end-of-battle events to arrive before the result and the progress are
    // read.
    Frames(2);
    ASSERT_EQ(result, game::GameResult::Win);
    // With no shots the progress check below would pass as 0 against 0.
    ASSERT_GT(gunShots, 0);
    // One kill of 20 is worth 5 percent, so 12 kills must read 60.
    EXPECT_FLOAT_EQ(Progress(1), float(kills_) * 5.f) << kills_ << " kills of 20";
    // One shot of 1000 is worth 0.1 percent, so 250 shots must read 25; tenths are not exact in a
    // float, hence the tolerance.
    EXPECT_NEAR(Progress(2), float(gunShots) / 10.f, 1e-3f) << gunShots << " shots of 1000";
    EXPECT_FLOAT_EQ(Progress(3), 100.f) << "level 1 won";
}

TEST_F(BattleMissions, ALostBattleOfTheLevelDoesNotCompleteIt) {
    options.autoplay = false;  // nobody flies: the enemies win
    Begin(true);
    DailyMission won = Mission(1, DailyMissionType::CompleteMissionNumberX);
    // This is the level being played, so only the defeat can keep the mission at 0.
    won.CompleteMissionNumberX_LevelNumber = 1;
    DailyMission hydra = Mission(2, DailyMissionType::UseWeaponCount);
    hydra.UseWeaponCount_WeaponType = WeaponType::Hydra;
    // No target number is set here or for the rockets, since only zero progress is checked.
    DailyMission kills = Mission(3, DailyMissionType::KillHostilesCount);
    Train({won, hydra, kills});
    Watch();
    ASSERT_TRUE(Until([&] { return session.Decided(); }, 60 * 600));
    Frames(2);
    ASSERT_NE(result, game::GameResult::Win);
    EXPECT_EQ(Progress(1), 0.f);
    EXPECT_EQ(Progress(2), 0.f) << "no rocket was fired";
    EXPECT_EQ(Progress(3), 0.f);
}

// The main menu as its content builds it, its pages pressed.
class MenuMissions : public ::testing::Test {
protected:
    void SetUp() override {
        BootForMenus();
        // A fatal assertion inside BootForMenus leaves only that function, so the scene load has
        // to be skipped here.
        if (HasFatalFailure()) return;
        engine::SceneManager::LoadScene("MainMenu");
        Frames(3);
    }
    void TearDown() override {
        engine::Network::SetReachableOverride(std::nullopt);
        // Waits for outstanding requests so that none finishes during the next test.
        engine::Network::WaitAll();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(1.f / 60.f);
    }
    // Needs a live WeaponPage; gives null when the page has no widget for the kind.
    static game::WeaponSlot* Slot(EquipmentType t) {
        for (const auto& r : game::WeaponPage::Instance->weaponSlots)
            if (r->equipmentType == t) return r.Get();
        return nullptr;
    }
};

TEST_F(MenuMissions, TheWeaponAndCardPagesCountUnlocksUpgradesSlotsAndCards) {
    game::Player* p = game::Player::CurrentPlayer;
    // The home page, and the card page opened from it.
    for (game::WeaponPage* w : engine::FindObjectsOfType<game::WeaponPage>(true)) w->gameObject()->SetActive(true);
    // Passing true also finds inactive pages, which is how they can be opened here.
    for (game::BuffPage* b : engine::FindObjectsOfType<game::BuffPage>(true)) b->Open();
    Frames(2);
    ASSERT_TRUE(game::WeaponPage::Instance && game::BuffPage::Instance);
    DailyMission unlock = Mission(1, DailyMissionType::UnlockWeapon);
    unlock.UnlockWeapon_WeaponType = EquipmentType::Hydra;
    DailyMission upgrades = Mission(2, DailyMissionType::UpgradeWeaponCount);
    upgrades.UpgradeWeaponCount_WeaponType = EquipmentType::Gun;
    upgrades.UpgradeWeaponCount_Number = 4;
    DailyMission slot = Mission(3, DailyMissionType::UnlockWeaponBuffSlot);
    slot.UnlockWeaponBuffSlot_EquipmentType = EquipmentType::Gun;
    Train({unlock, upgrades, slot});
    // Enough cash that price does not decide the presses below; what counts is each mission's
    // weapon filter.
    p->Cash = 100000;

    Slot(EquipmentType::Hellfire)->UnlockButton->Press();  // not the weapon asked for
    EXPECT_EQ(Progress(1), 0.f);
    Slot(EquipmentType::Hydra)->UnlockButton->Press();
    EXPECT_EQ(Progress(1), 100.f);
    Slot(EquipmentType::Hydra)->UpgradeButton->Press();  // the rockets are not the gun
    // Two of four upgrades make 50 percent; had the rocket upgrade counted too, this would read
    // 75.
    for (int i = 0; i < 2; ++i) Slot(EquipmentType::Gun)->UpgradeButton->Press();
    EXPECT_EQ(Progress(2), 50.f);

    // The gun's second slot opens at level 5; the card page's purchasable slot is bought.
    for (int i = 0; i < 2; ++i) Slot(EquipmentType::Gun)->UpgradeButton->Press();
    EXPECT_EQ(Progress(2), 100.f);
    EXPECT_EQ(Progress(3), 0.f) << "the upgrade made the slot buyable; only buying it unlocks it";
    game::BuffPage* page = game::BuffPage::Instance.Get();
    page->ShowWeapon(EquipmentType::Gun);
    game::PlayerCardSlotUI* purchasable = nullptr;
    // The second condition keeps the first purchasable slot, as the loop runs on to the end.
    for (const auto& r : page->cardSlots)
        if (r->state == game::CardSlotState::Purchasable && !purchasable) purchasable = r.Get();
    ASSERT_TRUE(purchasable);
    purchasable->Button->Press();
    EXPECT_EQ(Progress(3), 100.f);

    // The next three: a card placed, a mission started, a daily reward claimed.
    game::DailyMissionLogic::Instance().CompleteMission(1);
    game::DailyMissionLogic::Instance().CompleteMission(2);
    game::DailyMissionLogic::Instance().CompleteMission(3);
    // No targets are set, and a single action is expected to take each mission to 100.
    Train({Mission(1, DailyMissionType::EquipBufforSupportCard), Mission(2, DailyMissionType::Collect_a_DailyReward),
           Mission(3, DailyMissionType::PlayMissionCount)});
    p->AddNewCardToUnlockedCards(1, "Buff_Gun_AirBonus");
    // The card was added straight to the profile, so the page has to be told to read it again.
    page->Refresh();
    // The page still shows the gun, whose slot was bought above, so the card has an empty slot to
    // go into.
    ASSERT_TRUE(page->ShowPreview("Buff_Gun_AirBonus", true));
    page->preview->ActionButton->Press();
    EXPECT_EQ(Progress(1), 100.f) << "the card went into the slot";
    ASSERT_TRUE(game::DailyReward::Instance().ClaimReward());
    EXPECT_EQ(Progress(2), 100.f);
    // Neither placing a card nor claiming the reward may count as playing a mission.
    EXPECT_EQ(Progress(3), 0.f);
    game::MissionPage* missions = game::MissionPage::Instance.Get();
    ASSERT_TRUE(missions && missions->StartButton);
    // The page is switched on directly, without going through its tab, before its button is
    // pressed.
    missions->gameObject()->SetActive(true);
    missions->StartButton->Press();
    EXPECT_EQ(Progress(3), 100.f) << "the mission was started";
}

}  // namespace
