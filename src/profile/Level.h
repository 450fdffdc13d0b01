#pragma once
// The profile's progress records of one level and its goals.

#include <array>
#include <cstdint>
#include <vector>

#include "Common.h"

namespace game {

struct GoalData {
    int32_t Order = 0;     // which goal of the level this tracks, 1 to 10
    float Progress = 0.f;  // percent, 0 to 100
    bool hasRewarded = false;

    bool isCompeleted() const { return Progress >= 100.f; }
    void Reflect(Fields& f);
};

struct Level {
    static constexpr int GoalCount = 10;
    static constexpr int OpenGoalsCount = 3;  // goals measured at a time; also the mission page's rows

    int32_t CompletionPercentage = 0;  // best objective percentage reached, 0 to 100
    std::vector<GoalData> Goals;       // always GoalCount entries, Order 1..GoalCount
    bool hasFinalRewardReceived = false;

    // A fresh record: GoalCount open goals ordered 1..GoalCount.
    Level();

    // The progress record with this Order, or null.
    GoalData* GetGoal(int32_t order);
    int CompletedGoalsCount() const;
    // Complete goals whose reward has not been collected; three of them stop all goal progress.
    int CompletedUnrewardedGoalsCount() const;

    // The open goals: the OpenGoalsCount lowest Orders not yet rewarded, lowest first. Returns
    // how many there are; the rest of `out` is null.
    int OpenGoals(std::array<GoalData*, OpenGoalsCount>& out);
    // The mission page's rows: row i shows the i-th open goal or, past their end, the i-th of
    // the three highest rewarded goals in Order (so the highest rewarded one stays in view).
    // Null rows are hidden.
    std::array<const GoalData*, OpenGoalsCount> GoalsToShow() const;

    void Reflect(Fields& f);
};

}  // namespace game
