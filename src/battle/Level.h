#pragma once
// The profile's progress records of one level and its goals.

#include <cstdint>
#include <vector>

#include "Common.h"

namespace game {

struct GoalData {
    int32_t Order = 0;       // which goal of the level this tracks, 1 to 10
    float Progress = 0.f;    // percent, 0 to 100
    bool hasRewarded = false;

    bool isCompeleted() const { return Progress >= 100.f; }
    void Reflect(Fields& f);
};

struct Level {
    static constexpr int GoalCount = 10;

    int32_t CompletionPercentage = 0;  // best objective percentage reached, 0 to 100
    std::vector<GoalData> Goals;       // always GoalCount entries, Order 1..GoalCount
    bool hasFinalRewardReceived = false;

    // A fresh record: GoalCount open goals ordered 1..GoalCount.
    Level();
    void Reflect(Fields& f);
};

}  // namespace game
