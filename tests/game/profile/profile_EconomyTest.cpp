/*
 * Checks how gold, cash, energy, VIP time, login days, level records, cards and offers change in
 * the profile, and that the changes reach the disk. A test acts on the current player or starts
 * the game again with Relaunch, then reads the save back through Stored and compares. Calls to the
 * header and resource reports are recorded by the fixture, so tests clear those lists before the
 * step they measure. Time moves only when a test moves the clock, which makes the countdowns
 * exact.
 */
#include "profile/FileHelpers.h"
#include "profile_Fixture.h"

namespace game::testing {
namespace {

using Economy = ProfileFixture;
// In seconds, the unit in which the clock is advanced; the VIP times below are compared in ticks.
constexpr int64_t kDaySeconds = 86'400;

TEST_F(Economy, AFirstLaunchStartsTheInitialProfileOnDiskWithLevelOnesRecord) {
    Log::BeginCapture();
    Player& n = Relaunch();
    EXPECT_TRUE(Log::Contains("First launch"));
    Log::EndCapture();
    EXPECT_EQ(n.Gold, 10);
    EXPECT_EQ(n.Cash, 300);
    EXPECT_EQ(n.Energy, 10);
    EXPECT_EQ(n.EnergyTimer, 0);
    EXPECT_EQ(n.CurrentLevel, 1);
    ASSERT_EQ(n.Levels.size(), 1u) << "level 1's goals and completion have their record from the start";
    EXPECT_EQ(n.Levels[0].CompletionPercentage, 0);
    // The launch tasks save at once: the file is there before anything else could read it.
    const Player s = Stored();
    EXPECT_EQ(s.Levels.size(), 1u);
    EXPECT_EQ(s.LoginDaysCount, 1);
    EXPECT_TRUE(fs::exists(ProfilePath()));
    EXPECT_TRUE(FileHelpers::ReadCompressToString(Consts::SaveKey)) << "the start-up sync has a save to send";
}

// Spending the whole balance is allowed and one more is refused, with the balance left alone. A
// change of 0 takes the earning path: it succeeds, shows the collect effect and is reported as an
// earning of 0.
TEST_F(Economy, SpendingAndEarningGoldAndCashFollowTheBalance) {
    struct Case {
        bool gold;
        int start, change;
        bool ok;
        int end;
        const char* view;  // the header's first call
    };
    const Case cases[] = {
        {true, 10, -10, true, 0, "animate 1 10->0 in 1s"},  // the whole balance
        {true, 10, -11, false, 10, "message طلای کافی نداری!"},
        {true, 10, 0, true, 10, "collect 1 x15"},  // zero is an earn
        {true, 10, 25, true, 35, "collect 1 x15"},
        {false, 300, -300, true, 0, "animate 2 300->0 in 1s"},
        {false, 300, -301, false, 300, "message اسکناس کافی نداری!"},
        {false, 300, 60, true, 360, "collect 2 x15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.gold ? " gold " : " cash ") + std::to_string(c.change));
        p = &Player::CreateNew();
        (c.gold ? p->Gold : p->Cash) = c.start;
        // The starting balance has to be on disk first. A refused change saves nothing, so the
        // stored value compared below would otherwise not be this row's. The save count is taken
        // after this save for the same reason.
        Player::SavePlayer();
        view.calls.clear();
        reports.clear();
        const int saves = Player::SaveCount();
        const ResourceType reason = c.gold ? ResourceType::shop : ResourceType::weapon_upgrade;
        const bool ok = c.gold ? p->TryChangeGoldValue(c.change, reason) : p->TryChangeCashValue(c.change, reason);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(c.gold ? p->Gold : p->Cash, c.end);
        ASSERT_FALSE(view.calls.empty());
        // The first call is the message or the animation; after a successful change the last one
        // is the refresh.
        EXPECT_EQ(view.calls.front(), c.view);
        const Player s = Stored();
        EXPECT_EQ(c.gold ? s.Gold : s.Cash, c.end);
        if (!c.ok) {
            EXPECT_TRUE(reports.empty()) << "a refusal reports nothing";
            EXPECT_EQ(Player::SaveCount(), saves) << "and saves nothing";
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].spend, c.change < 0);
        // The amount has no sign; the direction is carried by the spend flag alone.
        EXPECT_EQ(reports[0].amount, std::abs(c.change));
        EXPECT_EQ(reports[0].currency, c.gold ? ResourceCurrency::gold : ResourceCurrency::cash);
        EXPECT_EQ(reports[0].reason, reason);
        EXPECT_EQ(reports[0].itemId, c.gold ? "gold" : "cash");
        EXPECT_EQ(view.calls.back(), "refresh");
    }
}

TEST_F(Economy, VipPaysOneFifthMoreRoundedHalfToEven) {
    const int rewards[][2] = {{1, 1}, {3, 4}, {5, 6}, {10, 12}, {15, 18}, {25, 30}, {0, 0}};
    for (const auto& r : rewards) EXPECT_EQ(p->GetRewardAmount(r[0]), r[0]) << "no VIP";
    p->SetVIPStartingTime();
    for (const auto& r : rewards) EXPECT_EQ(p->GetRewardAmount(r[0]), r[1]) << r[0];
    reports.clear();
    // The payment adds the VIP bonus itself, so callers pass the plain reward: 10 becomes 12, and
    // 300 + 12 = 312.
    p->PayTheReward(10);
    EXPECT_EQ(p->Cash, 312);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reason, ResourceType::mission_reward);
    EXPECT_EQ(reports[0].currency, ResourceCurrency::cash);
    EXPECT_EQ(Stored().Cash, 312);
}

TEST_F(Economy, SpendingEnergyStartsTheTimerOnlyFromAFullStore) {
    // A new profile has the full 10 points, so this first spend starts the 900 seconds and stamps
    // the tick from which they count.
    ASSERT_TRUE(p->TrySpendEnergy(1));
    EXPECT_EQ(p->Energy, 9);
    EXPECT_EQ(p->EnergyTimer, 900);
    EXPECT_EQ(p->LastEnergyTick, kStart);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].currency, ResourceCurrency::energy);
    EXPECT_EQ(reports[0].reason, ResourceType::mission_enter);
    EXPECT_TRUE(reports[0].spend);

    WallClock::Advance(100);
    // Set by hand to look like a countdown 100 seconds in. The second spend must touch neither the
    // timer nor the tick, or each spend would delay the next point.
    p->EnergyTimer = 800;
    ASSERT_TRUE(p->TrySpendEnergy(1));
    EXPECT_EQ(p->EnergyTimer, 800) << "a running timer keeps running";
    EXPECT_EQ(p->LastEnergyTick, kStart);

    const int saves = Player::SaveCount();
    // Nine points are asked for and eight are there: nothing is taken, not even in part, and
    // nothing is saved.
    EXPECT_FALSE(p->TrySpendEnergy(9));
    EXPECT_EQ(p->Energy, 8);
    EXPECT_EQ(Player::SaveCount(), saves);
    EXPECT_EQ(Stored().Energy, 8);

    view.calls.clear();
    p->AddEnergy(1, false);
    EXPECT_EQ(p->Energy, 9);
    EXPECT_EQ(p->EnergyTimer, 800);
    EXPECT_EQ(view.calls.front(), "collect 3 x2") << "as many icons as points missing";
    // 9 + 5 would be 14, but the store stops at 10, and a full store has no countdown, so the
    // timer goes to 0.
    p->AddEnergy(5, false);
    EXPECT_EQ(p->Energy, 10);
    EXPECT_EQ(p->EnergyTimer, 0);
    // With true the amount replaces the energy instead of adding to it: 10 becomes 4.
    p->AddEnergy(4, true);
    EXPECT_EQ(p->Energy, 4);
    EXPECT_EQ(Stored().Energy, 4);
}

// Energy left to regenerate while the game was closed is credited at the first main-menu frame
// of the next run.
TEST_F(Economy, EnergyRegeneratesAcrossAQuit) {
    // The time away is added to the part of the point already counted, and every 900 seconds give
    // one point. The rest stays on the timer: with 300 left, 600 + 1000 = 1600 is one point and
    // 700 over, so 200 remain. Reaching 10 points drops the rest and sets the timer to 0, even
    // after 40 days.
    struct Case {
        int energy, timer;
        int64_t away;
        bool vip;
        int energyAfter, timerAfter;
    };
    const Case cases[] = {
        {9, 900, 1800, false, 10, 0},   {9, 900, 1000, false, 10, 0},  // (0 + 1000) / 900 = 1 point fills the store
        {5, 300, 1000, false, 6, 200},  // 600 already spent on this point: 1600 = 1 point + 700
        {8, 900, 900, false, 9, 900},   // one point short of full stays one short
        {5, 900, 750, true, 6, 900},    // VIP: 750 s count as 900
        {5, 900, 100, false, 5, 800},   {2, 400, 40 * kDaySeconds, false, 10, 0},
        {5, 300, -1800, false, 5, 300},  // the clock set back: nothing gained, nothing lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + " energy, timer " + std::to_string(c.timer) + ", " +
                     std::to_string(c.away) + " s away" + (c.vip ? ", VIP" : ""));
        // The row before moved the clock, so it is set back to the start before this row's ticks
        // are written.
        WallClock::Freeze(kStart);
        p = &Player::CreateNew();
        p->Energy = c.energy;
        p->EnergyTimer = c.timer;
        p->LastEnergyTick = kStart;
        p->VIPStartingTime = c.vip ? kStart : 0;
        // Leaving must come before the clock moves: it saves the profile and stamps the exit time,
        // which is still the start time when it is read back below.
        p->OnExit();
        WallClock::Advance(c.away);
        Player& back = Relaunch();
        back.UpdateEnergyTimer();
        EXPECT_EQ(back.Energy, c.energyAfter);
        EXPECT_EQ(back.EnergyTimer, c.timerAfter);
        // The tick moves up to now even when no point was gained, and also when the clock went
        // back; otherwise the same stretch could be counted twice.
        EXPECT_EQ(back.LastEnergyTick, WallClock::Now());
        const Player s = Stored();
        EXPECT_EQ(s.Energy, c.energyAfter);
        EXPECT_EQ(s.EnergyTimer, c.timerAfter);
        EXPECT_EQ(s.LastExitTime, kStart);
        const int saves = Player::SaveCount();
        back.UpdateEnergyTimer();
        EXPECT_EQ(Player::SaveCount(), saves) << "no whole second has passed: nothing moves";
    }
}

// A stored tick ahead of the clock (the clock set back, or a run that waited on a clock of its
// own) must not stop the countdown until the clock catches up.
TEST_F(Economy, EnergyCountsOnAfterTheClockWasSetBack) {
    p->Energy = 0;
    p->EnergyTimer = 900;
    p->LastEnergyTick = WallClock::Now() + 1800 * WallClock::TicksPerSecond;
    // This first update changes only the anchor: it brings the future tick back to now. Without it
    // the next 300 seconds would still lie before the stored tick and the timer would stay at 900.
    p->UpdateEnergyTimer();
    WallClock::Advance(300);
    p->UpdateEnergyTimer();
    EXPECT_EQ(p->EnergyTimer, 600);
    WallClock::Advance(600);
    p->UpdateEnergyTimer();
    // 300 + 600 seconds use up the 900 exactly, and the point is credited at that moment, not a
    // second later.
    EXPECT_EQ(p->Energy, 1);
    EXPECT_EQ(Stored().Energy, 1);
}

// A run that ends on the result screen (killed, closed) leaves the reward in the profile: the
// next launch pays it once, the launch after that nothing.
TEST_F(Economy, ARewardLeftOnTheResultScreenIsPaidOnceAtTheNextLaunch) {
    p->Cash = 300;
    p->UnpaidReward = 60;
    Player::SavePlayer();
    EXPECT_EQ(Relaunch().Cash, 360);
    EXPECT_EQ(p->UnpaidReward, 0);
    const Player s = Stored();
    EXPECT_EQ(s.Cash, 360);
    // The cleared reward has to be on disk together with the new cash. If only the cash were
    // saved, the second launch would pay again and give 420.
    EXPECT_EQ(s.UnpaidReward, 0);
    EXPECT_EQ(Relaunch().Cash, 360);
}

TEST_F(Economy, TheFirstVipPeriodLastsTenDaysAndEveryLaterOneSeven) {
    EXPECT_FALSE(p->HasVIP());
    EXPECT_EQ(p->GetRemainingVIPTime(), 0);
    // All three periods run on the same profile, so the ten-day one has to come first; the flag
    // checked at the end of a round is what sets the later ones apart.
    for (int days : {10, 7, 7}) {
        SCOPED_TRACE(days);
        p->SetVIPStartingTime();
        EXPECT_EQ(p->maxVIPTime(), days * WallClock::TicksPerDay);
        WallClock::Advance(3 * kDaySeconds);
        EXPECT_EQ(p->GetRemainingVIPTime(), (days - 3) * WallClock::TicksPerDay);
        // Three days have already passed, so this stops one second before the end, and the two
        // seconds below step just past it.
        WallClock::Advance((days - 3) * kDaySeconds - 1);
        EXPECT_TRUE(p->HasVIP()) << "one second left";
        WallClock::Advance(2);
        // Asking is what ends the period: the call that finds the time used up also clears the
        // starting time and saves the profile, so it has to come before the checks below.
        EXPECT_FALSE(p->HasVIP());
        EXPECT_TRUE(p->PurchasedVIPOnce);
        EXPECT_EQ(p->VIPStartingTime, 0);
        const Player s = Stored();
        EXPECT_TRUE(s.PurchasedVIPOnce);
        EXPECT_EQ(s.VIPStartingTime, 0);
    }
}

// Days are counted by UTC date, not by 24 hours passed, so 23:59:59 and 00:00:01 are two days. The
// total grows once for each new date. The run grows only when the date follows the last one
// directly; after a gap it keeps its value, so 4 January leaves it at 2 and the 5th makes it 3.
TEST_F(Economy, LoginDaysCountUtcDaysAndTheRunOfConsecutiveOnes) {
    struct Launch {
        engine::Ticks at;
        int consecutive, days;
    };
    const Launch launches[] = {
        {WallClock::FromDate(2027, 1, 1, 10), 1, 1},          // first launch: nothing stored yet
        {WallClock::FromDate(2027, 1, 1, 23, 59, 59), 1, 1},  // the same day again
        {WallClock::FromDate(2027, 1, 2, 0, 0, 1), 2, 2},     // two seconds later, past UTC midnight
        {WallClock::FromDate(2027, 1, 4, 12), 2, 3},          // a day skipped: the run is not reset
        {WallClock::FromDate(2027, 1, 5, 8), 3, 4},
    };
    for (const Launch& l : launches) {
        SCOPED_TRACE(WallClock::FormatIso8601(l.at));
        // The clock is set before the launch because the launch itself does the counting.
        WallClock::Freeze(l.at);
        Player& n = Relaunch();
        EXPECT_EQ(n.ConsecutiveLoginDays, l.consecutive);
        EXPECT_EQ(n.LoginDaysCount, l.days);
        EXPECT_EQ(Stored().LoginDaysCount, l.days);
    }
    engine::SaveFiles::SetFolder(dir.string());
    EXPECT_EQ(engine::Preferences::GetString(Consts::LastLoginKey), "2027-01-05T00:00:00Z")
        << "stored in one invariant form";

    // A date an older build wrote in the device's own format still counts.
    engine::Preferences::SetString(Consts::LastLoginKey, "1/5/2027 12:00:00 AM");
    // Written out now so that the launch below finds this text in the store.
    engine::Preferences::Save();
    WallClock::Freeze(WallClock::FromDate(2027, 1, 6, 9));
    Player& n = Relaunch();
    // The run reaches 4 only if the text is read month first, as 5 January, the day before this
    // launch. Read as 1 May it would not be the previous day.
    EXPECT_EQ(n.ConsecutiveLoginDays, 4);
    EXPECT_EQ(n.LoginDaysCount, 5);
}

// The record count is filled up to the current level: with level 4, the first three are marked 100
// percent and the fourth, still being played, 0.
TEST_F(Economy, AProfileWithoutLevelRecordsGetsThemWithTheEarlierLevelsComplete) {
    p->CurrentLevel = 4;
    p->Levels.clear();
    Player::SavePlayer();
    Player& n = Relaunch();
    ASSERT_EQ(n.Levels.size(), 4u);
    const int expected[] = {100, 100, 100, 0};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(n.Levels[i].CompletionPercentage, expected[i]) << i;
    EXPECT_EQ(Stored().Levels.size(), 4u);

    // Records that are there stay as they are.
    n.Levels[1].CompletionPercentage = 40;
    // Level 2 lies below the current level, so a launch that filled in records again would raise
    // its 40 to 100.
    Player::SavePlayer();
    EXPECT_EQ(Relaunch().Levels[1].CompletionPercentage, 40);
}

TEST_F(Economy, CardsAreFoundInTheListOrInTheirSlotAndLevelUp) {
    p->AddNewCardToUnlockedCards(1, "Buff_Gun_StrikeOut");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].currency, ResourceCurrency::card);
    EXPECT_EQ(reports[0].reason, ResourceType::unlock_card);
    EXPECT_EQ(reports[0].itemId, "Buff_Gun_StrikeOut");
    CardData* card = p->GetPlayerCardData("Buff_Gun_StrikeOut");
    ASSERT_NE(card, nullptr);
    // The number is added to the level: the card starts at 1 and ends at 3.
    p->CardLevelUp(*card, 2);
    EXPECT_EQ(card->Level, 3);
    EXPECT_EQ(reports.back().reason, ResourceType::upgrade_card);
    EXPECT_EQ(reports.back().amount, 2);

    // The slot keeps a card of its own, so the level-up below turns the slot's 4 into 5 and leaves
    // this constant alone.
    const CardData equipped{"Support_Reinforcement_Humvee", 4};
    p->reinforcementData.Slots[2].SetSelectedCard(&equipped);
    CardData* inSlot = p->GetPlayerCardData("Support_Reinforcement_Humvee");
    ASSERT_NE(inSlot, nullptr);
    EXPECT_EQ(inSlot, &p->reinforcementData.Slots[2].SelectedCardData) << "found through the slot's stored id";
    p->CardLevelUp(*inSlot, 1);
    // An empty name finds no card, even though other slots have none selected.
    EXPECT_EQ(p->GetPlayerCardData(""), nullptr);
    EXPECT_EQ(p->GetPlayerCardData("Buff_Drone_Kevlar"), nullptr);

    // The list loses the entry that card refers to, so the pointer must not be used after this.
    p->RemoveCardFromUnlockedCards(*card);
    EXPECT_TRUE(p->UnlockedCards.empty());
    const Player s = Stored();
    EXPECT_TRUE(s.UnlockedCards.empty());
    EXPECT_EQ(s.reinforcementData.Slots[2].SelectedCardData.Level, 5);
}

TEST_F(Economy, TutorialMarksAndOffersAreKeptOnce) {
    EXPECT_FALSE(p->HasSeenOnboarding(""));
    int saves = Player::SaveCount();
    // Of these three calls only the first one for a real name saves: an empty name is ignored and
    // a repeated one changes nothing.
    p->MarkOnboardingSeen("");
    p->MarkOnboardingSeen("intro");
    p->MarkOnboardingSeen("intro");
    EXPECT_EQ(Player::SaveCount(), saves + 1) << "saved when new only";
    EXPECT_TRUE(p->HasSeenOnboarding("intro"));

    EXPECT_FALSE(p->HaveActiveOffer());
    // The length is given in hours. One minute later 1 hour and 59 minutes are left; after another
    // 90 minutes 29 are left, and the text then drops the hour part.
    p->SetCurrentOffer("starter_1", 2.0);
    EXPECT_TRUE(p->HaveActiveOffer());
    WallClock::Advance(60);
    EXPECT_EQ(p->GetOfferRemaingTime(), "1 ساعت و 59 دقیقه");
    WallClock::Advance(90 * 60);
    EXPECT_EQ(p->GetOfferRemaingTime(), "29 دقیقه");
    const std::string offers[] = {"starter_0", "starter_1"};
    EXPECT_FALSE(p->IsAnyOfOffersPurchased(offers));
    saves = Player::SaveCount();
    p->MarkOfferPurchased("starter_1");
    p->MarkOfferPurchased("starter_1");
    EXPECT_EQ(Player::SaveCount(), saves + 1);
    EXPECT_TRUE(p->IsAnyOfOffersPurchased(offers));
    EXPECT_FALSE(p->HaveActiveOffer()) << "a bought offer is no longer on show";
    EXPECT_FALSE(p->IsOfferPurchased(""));
    const Player s = Stored();
    EXPECT_TRUE(s.HasSeenOnboarding("intro"));
    EXPECT_TRUE(s.IsOfferPurchased("starter_1"));
    // Buying an offer does not clear its name from the profile; it stops being active because it
    // is listed as purchased.
    EXPECT_EQ(s.CurrentOffer, "starter_1");

    WallClock::Advance(30 * 60);
    // This offer is never bought, so only the clock can end it. It is over after exactly 24 hours:
    // no time left already counts as expired.
    p->SetCurrentOffer("bank_0", 24.0);
    WallClock::Advance(24 * 3600);
    EXPECT_FALSE(p->HaveActiveOffer()) << "an offer expires";
}

}  // namespace
}  // namespace game::testing
