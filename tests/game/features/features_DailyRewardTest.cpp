// The daily reward across consecutive days, a claim twice in one day, a gap, the panel opening
// by itself, and the rows' labels (which follow the index, as inherited).
#include "features/DailyReward.h"
#include "features_Fixture.h"

namespace game::testing {
namespace {

class DailyRewardTest : public FeaturesFixture {
protected:
    void SetUp() override {
        FeaturesFixture::SetUp();
        daily().hasGetRewardToday = false;
    }
    DailyReward& daily() { return DailyReward::Instance(); }
    void NextDay() {
        WallClock::Advance(86400);
        daily().OnMenuShown();
    }
    int Copies() const {
        int n = 0;
        for (const CardData& c : p->UnlockedCards) n += c.Level;
        return n;
    }
};

TEST_F(DailyRewardTest, ConsecutiveDaysWalkTheCycleAndPayEachEntryOnce) {
    // Index: what it pays (gold, cash, cards).
    struct Day {
        int index, gold, cash, cards;
    } days[] = {{1, 0, 300, 0}, {2, 30, 0, 0}, {3, 0, 600, 0}, {4, 0, 0, 3}, {0, 60, 0, 0}, {1, 0, 300, 0}};
    int collected = 0;
    const auto token = daily().onCollectReward.Add([&] { ++collected; });
    for (const Day& d : days) {
        EXPECT_EQ(daily().GetCurrentDayIndex(), d.index);
        const int gold = p->Gold, cash = p->Cash, cards = Copies();
        ASSERT_TRUE(daily().ClaimReward());
        EXPECT_EQ(p->LastRewardDayIndex, d.index);
        EXPECT_EQ(p->Gold - gold, d.gold) << d.index;
        EXPECT_EQ(p->Cash - cash, d.cash) << d.index;
        EXPECT_EQ(Copies() - cards, d.cards) << d.index;
        // Once a day: the same day keeps the index and pays nothing more.
        EXPECT_FALSE(daily().ClaimReward());
        daily().OnMenuShown();
        EXPECT_FALSE(daily().ClaimReward()) << "a new showing the same day";
        EXPECT_EQ(daily().GetCurrentDayIndex(), d.index);
        EXPECT_EQ(p->Gold - gold, d.gold);
        NextDay();
    }
    daily().onCollectReward.Remove(token);
    EXPECT_EQ(collected, 6);
    EXPECT_EQ(Stored().LastRewardClaimDate, WallClock::Today() - WallClock::TicksPerDay);
}

TEST_F(DailyRewardTest, AGapRestartsAtOneAndUtcMidnightIsTheDayLine) {
    WallClock::Freeze(WallClock::FromDate(2027, 1, 4, 23, 59));  // a Monday, a minute to midnight
    ASSERT_TRUE(daily().ClaimReward());
    NextDay();
    ASSERT_TRUE(daily().ClaimReward());
    EXPECT_EQ(p->LastRewardDayIndex, 2);
    WallClock::Advance(2 * 86400);  // skip a day
    daily().OnMenuShown();
    EXPECT_EQ(daily().GetCurrentDayIndex(), 1);
    WallClock::Freeze(WallClock::FromDate(2027, 1, 10, 23, 59));
    daily().OnMenuShown();
    ASSERT_TRUE(daily().ClaimReward());
    WallClock::Advance(60);  // just past midnight: a new day
    daily().OnMenuShown();
    EXPECT_TRUE(daily().CanClaim());
    EXPECT_EQ(daily().GetCurrentDayIndex(), 2);
}

TEST_F(DailyRewardTest, ThePanelOpensByItselfOnceADayFromLevelTwo) {
    p->CurrentLevel = 1;
    EXPECT_FALSE(daily().OpenByItself());
    p->CurrentLevel = 2;
    EXPECT_TRUE(daily().OpenByItself());
    EXPECT_FALSE(daily().OpenByItself());
    EXPECT_EQ(Stored().LastRewardShowDate, WallClock::Today());
    NextDay();
    EXPECT_TRUE(daily().OpenByItself());
}

TEST_F(DailyRewardTest, RowLabelsFollowTheIndex) {
    // Rows in display order have the indices 0..4. Before the first claim (index 1): day texts
    // follow the index, today's row has the button, the next one reads "فردا".
    auto rows = daily().RefreshUI();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].dayText, "روز اول");
    EXPECT_EQ(rows[1].dayText, "روز دوم");
    EXPECT_TRUE(rows[1].today && rows[1].button && rows[1].greenArrows);
    EXPECT_EQ(rows[2].detailText, "فردا");
    EXPECT_EQ(rows[0].detailText, "");
    daily().ClaimReward();
    rows = daily().RefreshUI();
    EXPECT_FALSE(rows[1].button);
    EXPECT_EQ(rows[1].detailText, "دریافت شده");
    // Third claim day (index 3): rows 0..2 read "دریافت شده", row 0 included though it is
    // still ahead in the cycle.
    NextDay();
    daily().ClaimReward();
    NextDay();
    rows = daily().RefreshUI();
    EXPECT_TRUE(rows[3].button);
    for (int i : {0, 1, 2}) EXPECT_EQ(rows[size_t(i)].detailText, "دریافت شده") << i;
    EXPECT_EQ(rows[4].detailText, "فردا");
    // The fifth row keeps its arrows' colour; on index 0 no row reads "دریافت شده".
    daily().ClaimReward();
    NextDay();
    rows = daily().RefreshUI();
    EXPECT_TRUE(rows[4].today);
    EXPECT_FALSE(rows[4].greenArrows);
    daily().ClaimReward();
    NextDay();
    rows = daily().RefreshUI();
    EXPECT_TRUE(rows[0].today);
    for (int i : {1, 2, 3, 4}) EXPECT_NE(rows[size_t(i)].detailText, "دریافت شده") << i;
}

}  // namespace
}  // namespace game::testing
