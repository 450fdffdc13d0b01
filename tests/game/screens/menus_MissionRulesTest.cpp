// The mission page's rules on a real profile: open buttons, the energy of a mission, goal
// claims paid once, the rows after claims, the final reward.
#include "engine/assets/AssetDatabase.h"
#include "features_Fixture.h"
#include "screens/MissionRules.h"

namespace game::testing {
namespace {

namespace M = MissionRules;
class MissionRulesTest : public FeaturesFixture {
protected:
    // Level numbers start at 1 and the records at index 0, so one record means that level 1 exists
    // and level 2 does not. The goal test relies on that gap.
    void SetUp() override {
        FeaturesFixture::SetUp();
        p->Levels.resize(1);  // level 1's record, as the launch tasks give it
    }
};

// The open count is the current level capped at the number of buttons, and the selected index is
// the level minus 1. Level 11 on a page of 10 opens all ten but selects none, so it gives -1, as
// does a page without buttons.
TEST_F(MissionRulesTest, LevelButtonsOpenUpToTheNewestLevelAndNeverPastThePage) {
    struct Case {
        int current, buttons, open, selected;
    };
    const Case cases[] = {{1, 10, 1, 0}, {4, 10, 4, 3}, {10, 10, 10, 9}, {11, 10, 10, -1}, {1, 0, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.buttons));
        EXPECT_EQ(M::OpenButtonCount(c.current, c.buttons), c.open);
        EXPECT_EQ(M::ButtonIndexOf(c.current, c.buttons), c.selected);
    }
    EXPECT_EQ(M::TwoDigits(1), "01");
    EXPECT_EQ(M::TwoDigits(10), "10");
}

TEST_F(MissionRulesTest, AMissionCostsOneEnergyOncePerStartAndNoneWhenRefused) {
    M::MissionStarter start;
    p->Energy = 1;
    Player::SavePlayer();
    EXPECT_EQ(start.Start(*p, false), M::StartResult::ComingSoon);
    EXPECT_EQ(p->Energy, 1);
    EXPECT_EQ(start.Start(*p, true), M::StartResult::Started);
    // The energy is already 0 here, yet the answer is AlreadyLoading, so the loading state is
    // checked before the energy. Otherwise a double press would report a lack of energy for a
    // mission that is starting.
    EXPECT_EQ(start.Start(*p, true), M::StartResult::AlreadyLoading) << "a second press while loading";
    EXPECT_EQ(Stored().Energy, 0);
    // Ends the loading state, so the next press gets as far as the energy check. That refusal must
    // not set the state again, or later presses would be stuck at AlreadyLoading.
    start.Reset();
    EXPECT_EQ(start.Start(*p, true), M::StartResult::NoEnergy);
    EXPECT_FALSE(start.LevelIsLoading());
    EXPECT_EQ(Stored().Energy, 0);
}

TEST_F(MissionRulesTest, AGoalIsPaidTwentyFiveGoldOnceAndOnlyWhenComplete) {
    Level& l = p->Levels[0];
    l.GetGoal(1)->Progress = 100.f;
    // Just short of complete, though its text rounds to "100%" further down. A claim must
    // therefore test the progress itself and not the text shown.
    l.GetGoal(2)->Progress = 99.5f;
    const int gold = p->Gold;
    EXPECT_EQ(M::ClaimableGoals(*p, 1), 1);
    EXPECT_FALSE(M::ClaimGoal(*p, 1, 2)) << "not complete";
    EXPECT_TRUE(M::ClaimGoal(*p, 1, 1));
    EXPECT_FALSE(M::ClaimGoal(*p, 1, 1)) << "a second press pays nothing";
    // Neither a level without a record nor goal 11 of ten may pay or crash; both are plain
    // refusals.
    EXPECT_FALSE(M::ClaimGoal(*p, 2, 1)) << "no record of level 2";
    EXPECT_FALSE(M::ClaimGoal(*p, 1, 11));
    const Player s = Stored();
    // Five claims were tried and one was valid, so the gold rises by 25 once. Goal 1 is stored at
    // index 0.
    EXPECT_EQ(s.Gold, gold + 25);
    EXPECT_TRUE(s.Levels[0].Goals[0].hasRewarded);
    EXPECT_EQ(M::ClaimableGoals(*p, 1), 0) << "the badge drops by one";
    EXPECT_EQ(M::ProgressText(99.5f), "100%");
    EXPECT_EQ(M::ProgressText(98.5f), "98%") << "halves go to the even number";
}

TEST_F(MissionRulesTest, TheRowsShowTheOpenGoalsThenTheHighestRewarded) {
    struct Case {
        std::vector<int> rewarded;
        std::array<int, 3> rows;  // 0: hidden
        bool stays;               // a row just claimed stays in place
    };
    // Open goals come first in ascending order, and free rows are filled with the highest rewarded
    // ones, also ascending. With 1 to 8 rewarded, 9 and 10 are open and 8 fills the third row. A
    // claimed row stays in place once fewer than three goals are open; with 1 to 7 rewarded three
    // remain, so it does not.
    const Case cases[] = {
        {{}, {1, 2, 3}, false},
        {{1, 2, 5}, {3, 4, 6}, false},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 8}, true},
        {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10}, false},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 8, 9}, true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {8, 9, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rewarded));
        Level l;
        for (int o : c.rewarded) {
            l.GetGoal(o)->Progress = 100.f;
            l.GetGoal(o)->hasRewarded = true;
        }
        const auto rows = l.GoalsToShow();
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[i] ? rows[i]->Order : 0, c.rows[i]) << "row " << i;
        EXPECT_EQ(M::RowStaysAfterClaim(l), c.stays);
    }
}

// Copies of cards the profile holds, in the inventory and in every slot.
int CardCopies(Player& p) {
    // A card's level is counted as its number of copies, so a drawn duplicate that raises a level
    // adds to the sum like a new card does. The cast relies on the equipment kinds being numbered
    // 0 to 5; a kind beyond that would be left out.
    int n = 0;
    for (const CardData& c : p.UnlockedCards) n += c.Level;
    for (int t = 0; t < 6; ++t)
        for (const Slot& s : p.GetEquipmentsData(EquipmentType(t))->Slots)
            if (const CardData* c = s.SelectedCard()) n += c->Level;
    return n;
}

TEST_F(MissionRulesTest, TheFinalRewardOpensItsDropOnceInTheSameSaveAsItsCards) {
    const auto* drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
    const SupplyDropData* drop = drops ? drops->Find("MissionFinalReward") : nullptr;
    ASSERT_TRUE(drop);
    Level& l = p->Levels[0];
    int reveals = 0;
    // The handler claims again from inside the reveal, so the reward must be marked as received
    // before the event fires; marked later, the nested claim would open a second chest. It
    // captures locals by reference and is removed at the end of the test, before they go out of
    // scope.
    const EventToken token = SupplyDrop::onOpened.Add([&](const std::vector<ChestRewardCard>&, ChestType) {
        ++reveals;
        // A press while the chest opens finds the reward taken.
        EXPECT_FALSE(M::ClaimFinalReward(*p, 1, *drop));
    });
    // Nine claimed goals of ten give 90 percent; progress alone does not count, as the tenth goal
    // must be claimed too.
    for (int o = 1; o <= 9; ++o) {
        l.GetGoal(o)->Progress = 100.f;
        ASSERT_TRUE(M::ClaimGoal(*p, 1, o));
    }
    EXPECT_EQ(M::FinalReward(l), M::FinalRewardState::InProgress);
    EXPECT_EQ(M::FinalRewardPercent(l), 90);
    EXPECT_FALSE(M::ClaimFinalReward(*p, 1, *drop)) << "nine of ten goals";
    l.GetGoal(10)->Progress = 100.f;
    ASSERT_TRUE(M::ClaimGoal(*p, 1, 10));
    EXPECT_EQ(M::FinalReward(l), M::FinalRewardState::Claimable);

    // A drop with nothing to draw leaves the reward to be claimed.
    SupplyDropData empty = *drop;
    // Changed on a copy, so the real drop keeps its count for the claim below. The failed claim
    // must not fire the event either, as one reveal is expected in total.
    empty.Btn1CardCount = 0;
    EXPECT_FALSE(M::ClaimFinalReward(*p, 1, empty));
    EXPECT_EQ(M::FinalReward(l), M::FinalRewardState::Claimable);

    // Taken after the ten goal claims, which pay gold of their own; the final reward has to leave
    // this amount untouched.
    const int copies = CardCopies(*p), gold = p->Gold, saves = Player::SaveCount();
    const auto opened = M::ClaimFinalReward(*p, 1, *drop);
    ASSERT_TRUE(opened);
    // With a single save, a stored profile cannot hold the received flag without the cards, or the
    // cards without the flag.
    EXPECT_EQ(Player::SaveCount(), saves + 1) << "the flag and the cards in one save";
    EXPECT_EQ(reveals, 1);
    EXPECT_FALSE(M::ClaimFinalReward(*p, 1, *drop));
    EXPECT_EQ(M::FinalReward(l), M::FinalRewardState::Received);
    Player stored = Stored();
    EXPECT_TRUE(stored.Levels[0].hasFinalRewardReceived);
    EXPECT_EQ(CardCopies(stored), copies + drop->Btn1CardCount) << "free, and every card credited";
    EXPECT_EQ(stored.Gold, gold);
    SupplyDrop::onOpened.Remove(token);
}

}  // namespace
}  // namespace game::testing
