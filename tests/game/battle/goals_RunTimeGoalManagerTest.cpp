/*
 * Checks how kills, explosions and the end of a battle turn into goal progress in the player's
 * profile. A test sets the level's goals, places units if it needs them, calls Wake and then
 * causes deaths or explosions. The goal manager takes the three lowest unrewarded goals as open,
 * measures them against the event, writes progress to the profile's record and saves; a goal that
 * becomes complete is announced by a popup. Progress is in percent of the goal's own target and
 * does not fall or pass 100.
 */
#include "goals_Fixture.h"

namespace game::testing {
namespace {

class GoalsTest : public GoalsFixture {
protected:
    // n must-kill enemies on the roster, released.
    std::vector<TestUnit*> Roster(int n) {
        // The units start hidden and are listed in a single wave, which is added before Wake in
        // the tests that use it. Their number is what the objective percentage is measured
        // against.
        std::vector<TestUnit*> out;
        std::vector<WaveEntity> entries;
        for (int i = 0; i < n; ++i) {
            out.push_back(Hidden("E" + std::to_string(i)));
            entries.push_back(Entry(out.back()));
        }
        factory->ForceWaves.push_back(Wave(ForceWaveType::TimeBased, entries));
        return out;
    }
    static void Release(const std::vector<TestUnit*>& units) {
        for (TestUnit* u : units) u->gameObject()->SetActive(true);
    }
    std::vector<int32_t> Open() const {
        std::vector<int32_t> orders;
        for (const auto& g : goals->GetOpenGoals()) orders.push_back(g.data->Order);
        return orders;
    }
};

// Rewarded goals leave the list and the next Order moves up: with 1, 2 and 5 rewarded, 3, 4 and 6
// are open. With fewer than three left the list is shorter, and with none it is empty.
TEST_F(GoalsTest, OnlyTheThreeLowestUnrewardedGoalsAreOpen) {
    const struct {
        std::vector<int32_t> rewarded;
        bool reversedRecord;  // the saved records need not be in Order
        std::vector<int32_t> open;
    } cases[] = {
        {{}, false, {1, 2, 3}},
        {{2}, false, {1, 3, 4}},
        {{1, 2, 5}, false, {3, 4, 6}},
        {{1, 2, 5}, true, {3, 4, 6}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {10}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        SetGoals({});
        Wake();
        std::vector<GoalData>& record = player->Levels[0].Goals;
        if (c.reversedRecord) std::reverse(record.begin(), record.end());
        // Record finds a goal by Order, so the marks land on the right goals even after the
        // reversal.
        for (int32_t order : c.rewarded) {
            Record(order).Progress = 100.f;
            Record(order).hasRewarded = true;
        }
        EXPECT_EQ(Open(), c.open) << "rewarded " << c.rewarded.size() << (c.reversedRecord ? ", reversed" : "");
        // Each open entry pairs a profile record with the level's goal of the same Order; a
        // pairing by index would fail for the reversed records.
        for (const auto& g : goals->GetOpenGoals()) EXPECT_EQ(g.goal, level->GetGoal(g.data->Order));
        TearDown();
    }
}

TEST_F(GoalsTest, ObjectiveGoalFollowsEveryEnemyDeathAndAnnouncesCompletion) {
    SetGoals({Percentage(1, GoalType::MissionObjectivePercentage, 80)});
    Protected();
    auto enemies = Roster(10);
    Wake();
    Release(enemies);
    // Four of ten enemies give an objective of 40 percent, which is half of the 80 the goal asks
    // for.
    for (int i = 0; i < 4; ++i) Kill(enemies[size_t(i)]);
    EXPECT_FLOAT_EQ(Record(1).Progress, 50.f) << "objective 40 of 80";
    EXPECT_TRUE(PopupTexts().empty());
    const int saves = Player::SaveCount();
    // The eighth kill reaches 80 percent and completes the goal. The ninth must neither push
    // progress past 100 nor announce it again. One enemy stays alive, so the objective does not
    // reach 100 percent.
    for (int i = 4; i < 9; ++i) Kill(enemies[size_t(i)]);
    EXPECT_FLOAT_EQ(Record(1).Progress, 100.f) << "objective 90 of 80 is capped";
    // The popup shows the level's goal count, then how many are complete: ten goals, one done.
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"10/1"});
    EXPECT_FALSE(popups->GoalPopups()[0].isMission);
    EXPECT_GE(Player::SaveCount(), saves + 5) << "every check saves";
}

TEST_F(GoalsTest, PercentageProgressIsTruncatedAndNeverFalls) {
    SetGoals({Percentage(1, GoalType::MissionObjectivePercentage, 30)});
    Protected();
    auto enemies = Roster(10);
    Wake();
    Release(enemies);
    Record(1).Progress = 20.f;
    Kill(enemies[0]);  // 10 of 30
    // 10 / 30 is 33.33 percent, stored as 33.
    EXPECT_FLOAT_EQ(Record(1).Progress, 33.f);
    Record(1).Progress = 70.f;
    Kill(enemies[1]);  // 20 of 30 is 66.67, less than before
    EXPECT_FLOAT_EQ(Record(1).Progress, 70.f);
    Kill(enemies[2]);
    EXPECT_FLOAT_EQ(Record(1).Progress, 100.f);
}

// A remaining health of 45 against a target of 60 gives 75 percent. The goal is measured once,
// when the battle is won; after either kind of loss the record stays at 0. At 75 the goal is not
// complete, so there is no popup.
TEST_F(GoalsTest, FriendHealthGoalIsJudgedOnlyAtTheEndOfAWonBattle) {
    for (GameResult result : {GameResult::Win, GameResult::LooseFriendDie, GameResult::LooseLowAmmo}) {
        SetUp();
        SetGoals({Percentage(1, GoalType::FriendlyRemainingHealth, 60)});
        TestUnit* friendly = Protected();
        Wake();
        friendly->health->TakeDamage(55);
        gm->OnEnd.Raise(result);
        // A won newest level appends the next record: the check must not hold on to the old one.
        EXPECT_FLOAT_EQ(Record(1).Progress, result == GameResult::Win ? 75.f : 0.f) << int(result);
        EXPECT_TRUE(PopupTexts().empty());
        TearDown();
    }
}

// One explosion is split into several records so that each kind of goal finds a count to match.
// Two tanks and a soldier give 3 of any kind in one shot, 2 tanks in one shot, 2 tanks counted
// singly and 1 soldier counted singly. The lone soldier gets no single-shot record, as that takes
// at least two kills.
TEST_F(GoalsTest, ExplosionRecordsCountEachKindAndTheKillsMadeTogether) {
    SetGoals({});
    Wake();
    Explode(WeaponType::Hellfire, {tank, tank, soldier});
    const auto& records = goals->LastDestroyedEnemies();
    ASSERT_EQ(records.size(), 4u);
    const struct {
        int32_t count;
        const EntityForceData* kind;
        bool singleShot;
    } want[] = {{3, nullptr, true}, {2, tank, true}, {2, tank, false}, {1, soldier, false}};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].count, want[i].count) << i;
        // A record without a type stands for kills of any kind.
        EXPECT_EQ(records[i].type ? records[i].type->entityForceData.Get() : nullptr, want[i].kind) << i;
        EXPECT_EQ(records[i].isSingleShot, want[i].singleShot) << i;
        EXPECT_EQ(records[i].usedWeaponToDestroy, WeaponType::Hellfire) << i;
    }
    Explode(WeaponType::Gun, {soldier});
    ASSERT_EQ(goals->LastDestroyedEnemies().size(), 1u) << "a single kill is no single shot";
    EXPECT_FALSE(goals->LastDestroyedEnemies()[0].isSingleShot);
}

// Ordinary goals add up their share: 2 of 5 tanks is 40, 3 of 5 of any kind is 60. Single-shot
// goals are all or nothing, so 3 tanks in one shot stays at 0 with two tanks hit, not at 66. A
// kind that the content lacks must match nothing, rather than be taken as any kind.
TEST_F(GoalsTest, OneHellfireExplosionOfTwoTanksAndASoldier) {
    const struct {
        const char* what;
        Goal goal;
        float progress;
    } cases[] = {
        {"5 tanks by Hellfire", Kills(1, 5, "Tank", WeaponType::Hellfire), 40.f},
        {"5 tanks by the gun", Kills(1, 5, "Tank", WeaponType::Gun), 0.f},
        {"5 of any kind", Kills(1, 5), 60.f},
        {"5 soldiers", Kills(1, 5, "Soldier"), 20.f},
        {"2 tanks in one shot", Kills(1, 2, "Tank", WeaponType::None, true), 100.f},
        {"3 of any kind in one shot", Kills(1, 3, {}, WeaponType::Hellfire, true), 100.f},
        {"3 tanks in one shot", Kills(1, 3, "Tank", WeaponType::None, true), 0.f},
        {"4 of any kind in one shot", Kills(1, 4, {}, WeaponType::None, true), 0.f},
        {"a kind the content lacks", Kills(1, 1, "Missing"), 0.f},
        {"by support missiles", Kills(1, 5, {}, WeaponType::DontUse_Support), 0.f},
    };
    for (const auto& c : cases) {
        SetUp();
        SetGoals({c.goal});
        Wake();
        Explode(WeaponType::Hellfire, {tank, tank, soldier});
        EXPECT_FLOAT_EQ(Record(1).Progress, c.progress) << c.what;
        EXPECT_EQ(PopupTexts().size(), c.progress >= 100.f ? 1u : 0u) << c.what;
        TearDown();
    }
}

// Both kind and weapon must match. The gun's tank leaves the goal at 40, and the next Hellfire
// tank adds one fifth to make 60.
TEST_F(GoalsTest, GunKillOfATankAddsNothingToAHellfireGoal) {
    SetGoals({Kills(1, 5, "Tank", WeaponType::Hellfire)});
    Wake();
    Explode(WeaponType::Hellfire, {tank, tank, soldier});
    Explode(WeaponType::Gun, {tank});
    EXPECT_FLOAT_EQ(Record(1).Progress, 40.f);
    Explode(WeaponType::Hellfire, {tank});
    EXPECT_FLOAT_EQ(Record(1).Progress, 60.f);
}

// Kills from separate explosions are not summed for a single-shot goal: 2 and then 1 leave it at
// 0, while 3 together complete it at once.
TEST_F(GoalsTest, SingleShotGoalWaitsForOneExplosionWithEnoughKills) {
    SetGoals({Kills(1, 3, {}, WeaponType::None, true)});
    Wake();
    Explode(WeaponType::Hydra, {tank, soldier});
    Explode(WeaponType::Hydra, {soldier});
    EXPECT_FLOAT_EQ(Record(1).Progress, 0.f) << "three kills, but never three at once";
    Explode(WeaponType::Gun, {tank, soldier, soldier});
    EXPECT_FLOAT_EQ(Record(1).Progress, 100.f);
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"10/1"});
}

// Each kill adds 100 / amount in floating point, so seven sevenths may end slightly off 100. The
// goal therefore counts as done a little early: 99.5 becomes 100, while 98.5 stays as it is.
TEST_F(GoalsTest, KillsAddUpAndAlmostDoneCountsAsDone) {
    const struct {
        int32_t amount;
        float start;
        int kills;
        float progress;
    } cases[] = {
        {5, 80.f, 1, 100.f},                        // 80 + 20
        {7, 0.f, 7, 100.f},                         // seven sevenths
        {3, 0.f, 3, 100.f},                         // thirds
        {5, 79.5f, 1, 100.f},                       // 99.5 is done
        {5, 78.5f, 1, 98.5f},                       // 98.5 is not
        {4, 0.f, 3, 75.f},    {5, 90.f, 1, 100.f},  // a kill past the amount stops at 100
    };
    for (const auto& c : cases) {
        SetUp();
        SetGoals({Kills(1, c.amount)});
        Wake();
        Record(1).Progress = c.start;
        // The kills come one explosion at a time, so rounding errors build up as they would in
        // play.
        for (int i = 0; i < c.kills; ++i) Explode(WeaponType::Gun, {soldier});
        EXPECT_FLOAT_EQ(Record(1).Progress, c.progress) << c.kills << " of " << c.amount << " from " << c.start;
        // The profile shows and stores a done goal as exactly 100, not 100.00001.
        if (c.progress == 100.f) {
            // This comparison is exact on purpose, since the one above accepts values a few
            // rounding steps away from 100.
            EXPECT_EQ(Record(1).Progress, 100.f) << c.kills << " of " << c.amount;
        }
        EXPECT_EQ(PopupTexts().size(), c.progress >= 100.f ? 1u : 0u) << "announced once";
        TearDown();
    }
}

// Goal 1 is complete and rewarded, so it is no longer open but still counts. The soldier completes
// goal 2 and makes it two of ten; the tank completes goal 3 and makes it three.
TEST_F(GoalsTest, PopupCountsEveryCompleteGoalOfTheLevel) {
    SetGoals({Kills(2, 1), Kills(3, 1, "Tank")});
    Wake();
    Record(1).Progress = 100.f;
    Record(1).hasRewarded = true;
    Explode(WeaponType::Gun, {soldier});
    Explode(WeaponType::Gun, {tank});
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{"10/2", "10/3"}));
}

// Complete goals keep their place among the three open ones until they are rewarded. Once 1, 2 and
// 3 are all complete and uncollected, goal 4 cannot open and kills count for nothing.
TEST_F(GoalsTest, ThreeCompleteUnrewardedGoalsStopAllProgress) {
    SetGoals({Kills(1, 1), Kills(2, 1), Kills(3, 2, "Tank"), Kills(4, 1)});
    Wake();
    Record(1).Progress = 100.f;
    Record(2).Progress = 100.f;
    Explode(WeaponType::Gun, {tank});
    EXPECT_FLOAT_EQ(Record(3).Progress, 50.f);

    // Completing the third goal stops the check at the goal's next record; what it changed is saved.
    const int saves = Player::SaveCount();
    Explode(WeaponType::Gun, {tank, tank});
    EXPECT_FLOAT_EQ(Record(3).Progress, 100.f);
    EXPECT_EQ(Player::SaveCount(), saves + 1);

    // The popup count is taken after goal 3's own announcement, so the comparison below shows that
    // the three soldiers add none.
    const size_t shown = PopupTexts().size();
    for (int i = 0; i < 3; ++i) Explode(WeaponType::Gun, {soldier});
    EXPECT_FLOAT_EQ(Record(4).Progress, 0.f);
    EXPECT_EQ(PopupTexts().size(), shown);

    // Rewarding goal 1 frees its place, so 2, 3 and 4 are open and one soldier completes goal 4.
    Record(1).hasRewarded = true;  // collected on the mission page: goal 4 opens
    Explode(WeaponType::Gun, {soldier});
    EXPECT_FLOAT_EQ(Record(4).Progress, 100.f);
}

// The popup host is destroyed before Wake, so the manager never has one: progress must still be
// recorded without it.
TEST_F(GoalsTest, GoalsWorkWithoutAPopupHostAndStopWithoutAProgressRecord) {
    SetGoals({Kills(1, 1)});
    engine::Destroy(popups->gameObject());
    Wake();
    Explode(WeaponType::Gun, {soldier});
    EXPECT_FLOAT_EQ(Record(1).Progress, 100.f);
    // With no record for the level there are no open goals, and an explosion must not even cause a
    // save. Record must not be used from here on, since what it looked up is gone.
    player->Levels.clear();  // a level the profile has no record of
    EXPECT_EQ(goals->GetOpenGoals().count, 0);
    const int saves = Player::SaveCount();
    Explode(WeaponType::Gun, {soldier});
    EXPECT_EQ(Player::SaveCount(), saves);
}

}  // namespace
}  // namespace game::testing
