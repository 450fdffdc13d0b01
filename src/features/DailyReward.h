#pragma once
// The five-day daily reward: once per UTC day the current day of the cycle is claimed (gold,
// cash or a free chest); consecutive days walk the indices 1, 2, 3, 4, 0 and start again at 1,
// and a gap of more than a day restarts at 1. The panel opens by itself once a day once the
// first level is won. All dates come from the one wall clock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "engine/core/WallClock.h"
#include "features/SupplyDrop.h"

namespace game {

struct RewardData {
    int32_t DayIndex = 0;  // the cycle index (0 to 4) at which this is today's reward
    game::RewardType RewardType = game::RewardType::Gold;
    int32_t Amount = 0;  // gold or cash; unused for a chest

    void Reflect(Fields& f);
};

// Content (data/features/daily.json): the five entries in display order, and the chest that a
// Chest entry opens (the last row's).
class DailyRewardCalendar : public DataAsset {
public:
    static constexpr std::string_view kAddress = "DailyRewards";
    std::vector<RewardData> RewardList;
    std::string ChestDrop = "DailyRewardChest";

    std::string_view ClassName() const override { return "DailyRewardCalendar"; }
    void Reflect(Fields& f) override;
};

// What one row of the panel shows.
struct DailyRewardRow {
    std::string dayText;     // "روز " and the ordinal
    std::string detailText;  // "", "دریافت شده" or "فردا"
    bool today = false;
    bool button = false;       // the claim button is up
    bool greenArrows = false;  // today's row, except the fifth
    const RewardData* entry = nullptr;
};

class DailyReward {
public:
    static DailyReward& Instance();

    // The calendar; null when the content has none.
    static const DailyRewardCalendar* Calendar();

    int GetCurrentDayIndex() const;
    bool CanShowRewardPanelForFirstTime() const;
    bool isTodayGotReward() const;
    // The main menu is shown: true (and the show date is saved) when the panel opens by itself.
    bool OpenByItself();
    void OpenPanel();
    bool CanClaim() const;
    // Claims today's reward; false when today's was claimed already. A chest reward's opening
    // is returned in `chest`.
    bool ClaimReward(std::optional<std::vector<ChestRewardCard>>* chest = nullptr);
    // Fills the five rows (RefreshUI), computing today's index.
    std::vector<DailyRewardRow> RefreshUI();
    // The main menu was shown again (a new showing forgets this showing's claim).
    void OnMenuShown() { hasGetRewardToday = false; }

    int currentDay = 1;
    // Set by a claim during this showing of the menu; it stands for the claim's UTC day only, so
    // a menu left open past midnight offers the next day's reward.
    bool hasGetRewardToday = false;
    // Raised on every claim (daily missions count it).
    Event<> onCollectReward;

private:
    bool ClaimedInThisShowing() const;
    engine::Ticks claimDay_ = 0;
};

}  // namespace game
