/*
 * The tests play a small battle, raise the end of the game and check what the result screen shows
 * and pays. Battle builds a wave and kills part of it, gm->OnEnd makes the screen build its rows
 * and its total, and CollectMoney moves the reward to the player's Cash, after the win offer if
 * there is one. The reward waits in UnpaidReward in between, and it must reach Cash once however
 * often the player presses. Battle has to run before OnEnd is raised.
 */
#include "engine/core/WallClock.h"
#include "hud_Fixture.h"
#include "screens/GameResaultUi.h"

namespace game::testing {
namespace {

class GameResaultUiTest : public HudFixture {
protected:
    // The base goes first, because the kinds, panels and texts made here come from its helpers.
    // The kinds are worth 10, 25 and 40 per kill.
    void SetUp() override {
        HudFixture::SetUp();
        soldierKind = Kind("Soldier", 10);
        tankKind = Kind("Tank", 25);
        heliKind = Kind("Heli", 40);
        GameObject* go = GameObject::Create("Result");
        ui = go->AddComponent<GameResaultUi>();
        ui->TotalRevenue = Widget<engine::Text>("Total");
        ui->ObjectivePercentage = Widget<engine::Text>("Goal");
        ui->VIPState = Widget<engine::Text>("VIP");
        ui->WinUi = Panel("Win");
        // The win panel starts hidden, so a test that finds it active knows the screen turned it
        // on.
        ui->WinUi->SetActive(false);
        ui->MissionResaultParent = Panel("Panel");
        ui->RewardMultiplierText = Widget<engine::Text>("Multiplier");
        GameResaultUi::winOfferHost = nullptr;
    }
    // The host is static and the tests give it lambdas that capture their local variables by
    // reference, so it must not outlast the test.
    void TearDown() override {
        GameResaultUi::winOfferHost = nullptr;
        HudFixture::TearDown();
    }
    // Three kinds on the roster: soldiers killed `soldiers` times, tanks `tanks` times, the
    // helicopter never.
    void Battle(int soldiers, int tanks) {
        // The order of `units` matters to the kills below: soldiers are 0 to 2, tanks 3 and 4, the
        // helicopter 5. At most 3 soldiers and 2 tanks can therefore be asked for.
        std::vector<WaveEntity> entries;
        std::vector<TestUnit*> units;
        for (int i = 0; i < 3; ++i) {
            units.push_back(Hidden("S" + std::to_string(i)));
            units.back()->entityForceData = soldierKind.get();
        }
        for (int i = 0; i < 2; ++i) {
            units.push_back(Hidden<TestVehicle>("T" + std::to_string(i)));
            units.back()->entityForceData = tankKind.get();
        }
        units.push_back(Hidden<TestTank>("H"));
        units.back()->entityForceData = heliKind.get();
        for (TestUnit* u : units) entries.push_back(Entry(u));
        factory->ForceWaves.push_back(Wave(ForceWaveType::TimeBased, entries));
        // The wave must be in the factory before Wake. The units are made hidden and switched on
        // only afterwards.
        Wake();
        for (TestUnit* u : units) u->gameObject()->SetActive(true);
        for (int i = 0; i < soldiers; ++i) Kill(units[size_t(i)]);
        for (int i = 0; i < tanks; ++i) Kill(units[size_t(3 + i)]);
    }

    // The units and rows refer to these kinds by plain pointer, so the fixture keeps them alive
    // for the whole test.
    std::unique_ptr<EntityForceData> soldierKind, tankKind, heliKind;
    GameResaultUi* ui = nullptr;
};

TEST_F(GameResaultUiTest, RowsAndTotalFollowTheKillsAndTheMultiplier) {
    struct Case {
        int currentLevel;  // the profile's newest level before the battle of level 1
        bool vip;
        int perSoldier, perTank, shownSoldier, total, paid;
        const char* multiplier;
    };
    // Newest level: x1; the level before the newest: x0.8; older: x0.2 (truncated per kill).
    // VIP adds 20% to what is shown and paid, rounded half to even.
    const Case cases[] = {
        {1, false, 10, 25, 10, 3 * 10 + 2 * 25, 80, "x1"},
        {2, false, 8, 20, 8, 3 * 8 + 2 * 20, 64, "x0.8"},
        {5, false, 2, 5, 2, 3 * 2 + 2 * 5, 16, "x0.2"},
        {1, true, 10, 25, 12, 96, 96, "x1"},
    };
    for (const Case& c : cases) {
        // The trace number packs both inputs: newest level 5 without VIP reads 50, level 1 with
        // VIP reads 11.
        SCOPED_TRACE(c.currentLevel * 10 + c.vip);
        // gtest has already run SetUp once, so each case first takes that scene down and builds a
        // new one. The last scene is left for gtest's own TearDown.
        TearDown();
        SetUp();
        player->CurrentLevel = c.currentLevel;
        player->VIPStartingTime = c.vip ? engine::WallClock::Now() : 0;  // a period running since now
        Battle(3, 2);
        const int cash = player->Cash;
        // A lost battle is used on purpose: kills are paid without a win, and no win offer can
        // come between.
        gm->OnEnd.Raise(GameResult::LooseLowAmmo);

        ASSERT_EQ(ui->Rows().size(), 2u) << "the helicopter kind has no kills and no row";
        EXPECT_EQ(ui->Rows()[0].data.Get(), soldierKind.get());
        EXPECT_EQ(ui->Rows()[0].killCount, 3);
        // The VIP share is not in rewardPerKill or EarnedMoney, only in what is shown and paid. In
        // the last case a soldier is worth 10 but shows 12, and 80 earned becomes 96.
        EXPECT_EQ(ui->Rows()[0].rewardPerKill, c.perSoldier);
        EXPECT_EQ(ui->Rows()[0].shownRevenue, c.shownSoldier);
        EXPECT_EQ(ui->Rows()[1].killCount, 2);
        EXPECT_EQ(ui->Rows()[1].rewardPerKill, c.perTank);
        EXPECT_EQ(ui->EarnedMoney, 3 * c.perSoldier + 2 * c.perTank);
        EXPECT_EQ(ui->RewardMultiplierText->text, c.multiplier);
        Seconds(2.2f);
        EXPECT_EQ(ui->TotalRevenue->text, std::to_string(c.total));
        EXPECT_FLOAT_EQ(ui->MissionResaultParent->transform().LocalScale().x, 1.f)
            << "the panel punched in from nothing stays shown";

        EXPECT_EQ(player->UnpaidReward, ui->EarnedMoney) << "held until collected";
        ui->CollectMoney();
        ui->CollectMoney();
        EXPECT_EQ(player->Cash, cash + c.paid) << "collecting twice pays once";
        EXPECT_EQ(player->UnpaidReward, 0);
        EXPECT_TRUE(ui->wait);
    }
}

TEST_F(GameResaultUiTest, AKindWhoseUnitsWereAllDestroyedKeepsItsRow) {
    // Wrecked vehicles leave the scene long before the result: their kind still has its row.
    Battle(1, 2);
    // The short wait after Destroy lets the wrecks leave the scene before the result is built, so
    // the row cannot depend on units that still exist.
    for (const char* name : {"T0", "T1"}) engine::Destroy(GameObject::Find(name));
    Seconds(0.1f);
    gm->OnEnd.Raise(GameResult::Win);
    ASSERT_EQ(ui->Rows().size(), 2u);
    EXPECT_EQ(ui->Rows()[1].data.Get(), tankKind.get());
    EXPECT_EQ(ui->Rows()[1].killCount, 2);
    // One soldier and two tanks at x1 give 10 + 50 = 60.
    EXPECT_EQ(ui->EarnedMoney, 10 + 2 * 25);
}

TEST_F(GameResaultUiTest, NoKillsShowsNoRowsAndCollectPaysNothing) {
    Battle(0, 0);
    const int cash = player->Cash;
    gm->OnEnd.Raise(GameResult::LooseFriendDie);
    EXPECT_TRUE(ui->Rows().empty());
    Seconds(2.2f);
    EXPECT_EQ(ui->TotalRevenue->text, "0");
    ui->CollectMoney();
    EXPECT_EQ(player->Cash, cash);
    EXPECT_FALSE(ui->wait) << "the menu loads at once";
}

TEST_F(GameResaultUiTest, TheWinOfferIsModalAndTheRewardIsPaidOnceAfterIt) {
    // The host only notes the level and keeps `resume`, as an offer left open on the screen would.
    // Payment has to wait until the test calls it.
    std::vector<int> offered;
    std::function<void()> close;
    GameResaultUi::winOfferHost = [&](int level, std::function<void()> resume) {
        offered.push_back(level);
        close = std::move(resume);
    };
    Battle(1, 0);
    const int cash = player->Cash;
    gm->OnEnd.Raise(GameResult::Win);
    EXPECT_TRUE(ui->WinUi->activeSelf());
    ui->CollectMoney();
    ui->CollectMoney();
    // Two presses open one offer, for level 1.
    EXPECT_EQ(offered, std::vector<int>{1});
    EXPECT_TRUE(ui->OfferShowing());
    EXPECT_EQ(player->Cash, cash) << "nothing is paid behind the offer";
    // The callback may arrive twice, and a press may follow it. The one soldier's 10 is still
    // added once.
    close();
    close();
    EXPECT_EQ(player->Cash, cash + 10);
    ui->CollectMoney();
    EXPECT_EQ(player->Cash, cash + 10);
}

TEST_F(GameResaultUiTest, AReplayWinOffersNothingAndPaysAtOnce) {
    int offers = 0;
    // This host resumes at once, so the money would arrive even if an offer were made. Only the
    // counter tells the two apart.
    GameResaultUi::winOfferHost = [&](int, std::function<void()> resume) {
        ++offers;
        resume();
    };
    player->CurrentLevel = 2;  // level 1 was won before
    Battle(1, 0);
    const int cash = player->Cash;
    gm->OnEnd.Raise(GameResult::Win);
    ui->CollectMoney();
    EXPECT_EQ(offers, 0);
    // Level 1 is now the one before the newest, so the soldier pays 10 x 0.8 = 8.
    EXPECT_EQ(player->Cash, cash + 8);
}

TEST_F(GameResaultUiTest, TheGoalPercentageFollowsLaterKills) {
    Battle(1, 0);
    gm->OnEnd.Raise(GameResult::Win);
    EXPECT_EQ(ui->ObjectivePercentage->text, std::to_string(registry->ObjectivePercentage()) + "%");
    // The event is raised while the result is already open, so the text must follow the registry
    // and not stay as it was at the end of the battle.
    registry->onEnemyDie.Raise(100);
    EXPECT_EQ(ui->ObjectivePercentage->text, "100%");
}

}  // namespace
}  // namespace game::testing
