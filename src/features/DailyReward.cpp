/*
 * Works out which entry of the five-entry cycle is due, pays it and builds the panel's rows. What
 * lasts is kept on the player: the index and date of the last claim, which ClaimReward writes and
 * GetCurrentDayIndex reads, and the date the panel was last shown. The singleton adds a
 * short-lived flag for a claim made in the current showing of the menu. currentDay is a cached
 * result that OpenByItself, ClaimReward and RefreshUI each recompute.
 */
#include "features/DailyReward.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "profile/Player.h"
#include "services/PersianText.h"

namespace game {
using engine::Count;
using engine::WallClock;
using engine::Within;

void RewardData::Reflect(Fields& f) {
    f("DayIndex", DayIndex, Within(0, 4));
    f("RewardType", RewardType);
    f("Amount", Amount, Within(0, 1'000'000));
}

void DailyRewardCalendar::Reflect(Fields& f) {
    f("RewardList", RewardList, Count(5, 5));
    f("ChestDrop", ChestDrop);
}

DailyReward& DailyReward::Instance() {
    static DailyReward instance;
    return instance;
}

const DailyRewardCalendar* DailyReward::Calendar() {
    return engine::AssetDatabase::Get<DailyRewardCalendar>(DailyRewardCalendar::kAddress);
}

int DailyReward::GetCurrentDayIndex() const {
    const Player* p = Player::CurrentPlayer;
    if (!p || p->LastRewardClaimDate == 0) return 1;
    const engine::Ticks days =
        (WallClock::Today() - WallClock::DateOf(p->LastRewardClaimDate)) / WallClock::TicksPerDay;
    if (days > 1) return 1;
    // Once today's reward is claimed the saved index already stands for today, so nothing is
    // added; a day after the claim the cycle moves on by one. Index 4 claimed yesterday gives (4 +
    // 1) % 5 = 0, and it stays 0 after today's claim.
    return (p->LastRewardDayIndex + (isTodayGotReward() ? 0 : 1)) % 5;
}

bool DailyReward::CanShowRewardPanelForFirstTime() const {
    const Player* p = Player::CurrentPlayer;
    return p && WallClock::DateOf(p->LastRewardShowDate) != WallClock::Today();
}

bool DailyReward::isTodayGotReward() const {
    const Player* p = Player::CurrentPlayer;
    return p && p->LastRewardClaimDate != 0 && WallClock::DateOf(p->LastRewardClaimDate) == WallClock::Today();
}

bool DailyReward::OpenByItself() {
    currentDay = GetCurrentDayIndex();
    if (!CanShowRewardPanelForFirstTime()) return false;
    // Returning before OpenPanel leaves the show date unsaved, so the panel can still open later
    // the same day, once CurrentLevel reaches 2. The player is not null here, since the check
    // above fails without one.
    if (Player::CurrentPlayer->CurrentLevel < 2) {
        Log::Info("OnboardingManager is Not Done!");
        return false;
    }
    OpenPanel();
    return true;
}

void DailyReward::OpenPanel() {
    Player* p = Player::CurrentPlayer;
    if (!p) return;
    p->LastRewardShowDate = WallClock::Today();
    Player::SavePlayer();
}

bool DailyReward::ClaimedInThisShowing() const {
    return hasGetRewardToday && claimDay_ == WallClock::Today();
}

bool DailyReward::CanClaim() const {
    // OnMenuShown clears the flag behind the first test; the saved claim date still blocks a
    // second claim that day.
    return !ClaimedInThisShowing() && !isTodayGotReward();
}

bool DailyReward::ClaimReward(std::optional<std::vector<ChestRewardCard>>* chest) {
    Player* p = Player::CurrentPlayer;
    // The button is up only while today's is unclaimed; a second press must not pay again.
    if (!p || !CanClaim()) return false;
    currentDay = GetCurrentDayIndex();
    hasGetRewardToday = true;
    claimDay_ = WallClock::Today();
    Log::Info("ClaimReward");
    const DailyRewardCalendar* cal = Calendar();
    const RewardData* entry = nullptr;
    if (cal)
        for (const RewardData& r : cal->RewardList)
            if (r.DayIndex == currentDay) {
                entry = &r;
                break;
            }
    std::optional<std::vector<ChestRewardCard>> opened;
    {
        // The claim date and what it pays land in one save.
        Player::SaveBatch batch;
        p->LastRewardDayIndex = currentDay;
        p->LastRewardClaimDate = WallClock::Today();
        Player::SavePlayer();
        // Raised before the payment, so a listener finds the claim date set but the gold or cash
        // not yet added. A listener that calls ClaimReward again gets false.
        onCollectReward.Raise();
        if (entry && entry->RewardType == RewardType::Gold)
            p->TryChangeGoldValue(entry->Amount, ResourceType::daily_reward);
        if (entry && entry->RewardType == RewardType::Cash)
            p->TryChangeCashValue(entry->Amount, ResourceType::daily_reward);
        if (entry && entry->RewardType == RewardType::Chest) {
            const auto* drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
            if (const SupplyDropData* d = drops ? drops->Find(cal->ChestDrop) : nullptr)
                opened = SupplyDrop(*d).GetSupplyDrop(0, 0, CardRarity::Common);
        }
    }
    // Overwrites the caller's value even when no chest was opened, so an earlier opening does not
    // linger.
    if (chest) *chest = std::move(opened);
    return true;
}

std::vector<DailyRewardRow> DailyReward::RefreshUI() {
    std::vector<DailyRewardRow> rows;
    const DailyRewardCalendar* cal = Calendar();
    if (!cal) return rows;
    const int d = currentDay = GetCurrentDayIndex();
    Log::Debug("Refresh UI");
    const int m = d % 5;
    const bool claimed = ClaimedInThisShowing() || isTodayGotReward();
    for (const RewardData& e : cal->RewardList) {
        DailyRewardRow row;
        row.entry = &e;
        // With d from 0 to 4, m equals d and the number comes to DayIndex + 1: on index 3 the row
        // with index 4 gets 3 + 4 - 3 + 1 = 5.
        row.dayText = "روز " + PersianTextSolver::ToPersianWord(d + e.DayIndex - m + 1);
        if (e.DayIndex == m) {
            row.today = true;
            row.greenArrows = m != 4;
            if (claimed)
                row.detailText = "دریافت شده";
            else
                row.button = true;
        }
        if (e.DayIndex == m + 1) row.detailText = "فردا";
        // At m = 1 the row with index 0 gets no claimed text, because a fresh cycle starts at 1
        // and has not passed through 0.
        if (m > 1 && e.DayIndex < m) row.detailText = "دریافت شده";
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace game
