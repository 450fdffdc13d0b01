// Daily missions: training first, each kind counted in the menu and in battle, claims once, the
// final prize once, the switch to the regular list and its renewal at UTC midnight.
#include "battle/GameManager.h"
#include "core/EntityManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "features/DailyMission.h"
#include "features/DailyReward.h"
#include "features_Fixture.h"
#include "weapons/EquipmentManager.h"

namespace game::testing {
namespace {

class DailyMissionTest : public FeaturesFixture {
protected:
    DailyMissionLogic& logic() { return DailyMissionLogic::Instance(); }
    std::vector<int> Shown() {
        std::vector<int> orders;
        for (const auto& m : logic().GetCurrentDailyMissions()) orders.push_back(m.dailyMissionData->Order);
        return orders;
    }
    DailyMissionData& Record(int order) {
        for (DailyMissionData& d : p->AllDailyMissions)
            if (d.Order == order) return d;
        throw std::runtime_error("no mission " + std::to_string(order));
    }
    int Copies() const {
        int n = 0;
        for (const CardData& c : p->UnlockedCards) n += c.Level;
        return n;
    }
};

TEST_F(DailyMissionTest, ANewPlayerTrainsFirstThenGetsTheRegularListRenewedEachUtcDay) {
    logic().RefreshData();
    EXPECT_TRUE(logic().Training());
    EXPECT_EQ(p->AllDailyMissions.size(), 4u);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
    DailyMissionRunTimeMenu menu;
    DailyMissionRunTimeGame game;
    int completions = 0;
    const auto token = logic().onMissionComplete.Add([&](int) { ++completions; });
    // Kill 3: each death adds a third; the third completes it once, a fourth does not count.
    for (int i = 0; i < 2; ++i) game.OnEnemyDie(0);
    EXPECT_NEAR(Record(2).Progress, 66.67f, 0.01f);
    EXPECT_FALSE(logic().CompleteMission(2)) << "not done yet";
    game.OnEnemyDie(0);
    EXPECT_EQ(Record(2).Progress, 100.f);
    game.OnEnemyDie(0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(logic().CalculateUnclamedMissionsCount(), 1);
    EXPECT_EQ(logic().PopupQueue.back(), "4/1");
    // A win of another level does not count for "finish level 2".
    game.levelNumber = 1;
    game.OnEnd(GameResult::Win);
    game.levelNumber = 2;
    game.OnEnd(GameResult::LooseFriendDie);
    EXPECT_EQ(Record(4).Progress, 0.f);
    // Claims once; the final prize waits for every claim.
    EXPECT_TRUE(logic().CompleteMission(2));
    EXPECT_FALSE(logic().CompleteMission(2));
    EXPECT_FALSE(logic().ClaimFinalPrize());
    menu.OnMissionStarted();
    menu.OnWeaponUpgraded(EquipmentType::Hydra);  // another weapon: not counted
    EXPECT_EQ(Record(3).Progress, 0.f);
    menu.OnWeaponUpgraded(EquipmentType::Gun);
    ASSERT_TRUE(logic().CompleteMission(1));
    ASSERT_TRUE(logic().CompleteMission(3));
    EXPECT_EQ(Shown(), (std::vector<int>{4, 3, 2}));  // the open one, then claimed descending
    game.OnEnd(GameResult::Win);
    ASSERT_TRUE(logic().CompleteMission(4));
    EXPECT_EQ(logic().CalculateFinalPrizeProgress(), 100);
    const int copies = Copies();
    ASSERT_TRUE(logic().ClaimFinalPrize());
    EXPECT_EQ(Copies(), copies + 4) << "the final prize's chest";
    EXPECT_FALSE(logic().ClaimFinalPrize()) << "once";
    logic().onMissionComplete.Remove(token);
    // The claimed training list gives way to the regular one at once, still in the first run.
    EXPECT_TRUE(p->isFirstLaunch);
    EXPECT_FALSE(logic().Training());
    EXPECT_EQ(p->AllDailyMissions.size(), 6u);
    EXPECT_FALSE(p->hasClaimedFinalDailyMissionPrize);
    EXPECT_TRUE(Stored().isTrainingMissionDone);

    logic().RefreshData();
    EXPECT_FALSE(logic().Training()) << "stays regular on the next refresh of the first run";
    // Regular: the same day keeps progress; the first refresh past UTC midnight renews it, claimed
    // or not, and clears the final prize.
    game.OnEnemyDie(0);
    EXPECT_EQ(Record(1).Progress, 5.f);
    WallClock::Freeze(WallClock::DateOf(WallClock::Now()) + WallClock::TicksPerDay - WallClock::TicksPerSecond);
    logic().RefreshData();
    EXPECT_EQ(Record(1).Progress, 5.f);
    EXPECT_EQ(logic().CalculateRemaingTime(), "0 ساعت و 0 دقیقه");
    WallClock::Advance(2);
    logic().RefreshData();
    EXPECT_EQ(Record(1).Progress, 0.f);
    EXPECT_EQ(logic().CalculateRemaingTime(), "23 ساعت و 59 دقیقه");
}

TEST_F(DailyMissionTest, EveryRegularKindIsCountedByItsListener) {
    p->isFirstLaunch = false;
    logic().RefreshData();
    ASSERT_FALSE(logic().Training());
    DailyMissionRunTimeMenu menu;
    DailyMissionRunTimeGame game;
    // On show: 1 kill 20, 2 play 3, 3 fire the gun 20 times.
    for (int i = 0; i < 20; ++i) game.OnWeaponFire(WeaponType::Hydra);
    EXPECT_EQ(Record(3).Progress, 0.f);
    for (int i = 0; i < 20; ++i) game.OnWeaponFire(WeaponType::Gun);
    EXPECT_EQ(Record(3).Progress, 100.f);
    for (int i = 0; i < 3; ++i) menu.OnMissionStarted();
    EXPECT_EQ(Record(2).Progress, 100.f);
    for (int i = 0; i < 20; ++i) game.OnEnemyDie(0);
    EXPECT_EQ(Record(1).Progress, 100.f);
    for (int order : {1, 2, 3}) ASSERT_TRUE(logic().CompleteMission(order));
    // Now 4 (place a card), 5 (upgrade the gun), 6 (win level 1) are on show.
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 6}));
    menu.OnCardPlaced();
    menu.OnWeaponUpgraded(EquipmentType::Gun);
    game.levelNumber = 1;
    game.OnEnd(GameResult::Win);
    for (int order : {4, 5, 6}) EXPECT_EQ(Record(order).Progress, 100.f) << order;
    // The daily reward's claim counts through its event: a list with that kind (the game's
    // regular list has none, since the panel may not be reachable yet).
    auto* repo = engine::AssetDatabase::Get<DailyMissionDataRepository>(DailyMissionDataRepository::kAddress);
    DailyMission collect;
    collect.Order = 7;
    collect.Type = DailyMissionType::Collect_a_DailyReward;
    repo->RegularMissions.push_back(collect);
    for (int order : {4, 5, 6}) ASSERT_TRUE(logic().CompleteMission(order));
    p->AllDailyMissions.push_back({7, 0.f, false});
    logic().RefreshData();
    DailyReward::Instance().hasGetRewardToday = false;
    ASSERT_TRUE(DailyReward::Instance().ClaimReward());
    const float progress = Record(7).Progress;
    repo->RegularMissions.pop_back();
    EXPECT_EQ(progress, 100.f);
    EXPECT_EQ(CalculateName(collect), "یک جایزه روزانه دریافت کن");
}

TEST_F(DailyMissionTest, SinglePrecisionProgressNeedsAnExtraEventForSomeCounts) {
    DailyMission m;
    m.Type = DailyMissionType::KillHostilesCount;
    for (auto [count, events] : {std::pair{6, 7}, {3, 3}, {7, 7}, {9, 9}, {20, 20}}) {
        m.KillHostilesCount_KilledCount = count;
        DailyMissionData d;
        int n = 0;
        while (!d.isCompeleted() && n < 100) {
            logic().ChangeMissionPercentage(d, m, 1);
            ++n;
        }
        EXPECT_EQ(n, events) << "count " << count;
    }
    EXPECT_EQ(CalculateName(m), "20 دشمن را نابود کن");
}

// Titles name the weapons as the rest of the game's Persian text does.
TEST_F(DailyMissionTest, WeaponTitlesUseTheWeaponsDisplayNames) {
    DailyMission unlock, upgrade, slot, use;
    unlock.Type = DailyMissionType::UnlockWeapon;
    unlock.UnlockWeapon_WeaponType = EquipmentType::Hellfire;
    upgrade.Type = DailyMissionType::UpgradeWeaponCount;
    upgrade.UpgradeWeaponCount_WeaponType = EquipmentType::Gun;
    upgrade.UpgradeWeaponCount_Number = 2;
    slot.Type = DailyMissionType::UnlockWeaponBuffSlot;
    slot.UnlockWeaponBuffSlot_EquipmentType = EquipmentType::Drone;
    use.Type = DailyMissionType::UseWeaponCount;
    use.UseWeaponCount_WeaponType = WeaponType::Hydra;
    use.UseWeaponCount_Number = 5;
    const std::pair<const DailyMission*, const char*> cases[] = {
        {&unlock, "بازکردن سلاح خیبرشکن"},
        {&upgrade, "تکاوران را 2 بار ارتقا بده"},
        {&slot, "بازکردن یک جایگاه ارتقاء برای سلاح جوخه"},
        {&use, "استفاده از سلاح پهپاد به تعداد 5"},
    };
    for (const auto& [m, title] : cases) EXPECT_EQ(CalculateName(*m), title);
}

// The battle listener hears the registry's deaths and the end of the battle once it started.
TEST_F(DailyMissionTest, TheBattleListenerSubscribesToTheBattlesEvents) {
    engine::Engine::Reset(1);
    logic().RefreshData();
    auto* registry = engine::GameObject::Create("EntityManager")->AddComponent<EntityManager>();
    auto* listener = engine::GameObject::Create("Missions")->AddComponent<DailyMissionRunTimeGame>();
    engine::Engine::Step(1.f / 60.f);
    for (int i = 0; i < 3; ++i) registry->onEnemyDie.Raise(10);
    EXPECT_EQ(Record(2).Progress, 100.f);
    // Gone with its object: later deaths reach nobody (and crash nothing).
    engine::Destroy(listener->gameObject());
    engine::Engine::Step(1.f / 60.f);
    registry->onEnemyDie.Raise(10);
    EXPECT_FALSE(registry->onEnemyDie.HasSubscribers());
    engine::Engine::Reset(1);
}

}  // namespace
}  // namespace game::testing
