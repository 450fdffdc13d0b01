#pragma once
// Progress of one of today's daily missions, stored in the profile.

#include <cstdint>

#include "Common.h"

namespace game {

struct DailyMissionData {
    int32_t Order = 0;
    float Progress = 0.f;  // percent, 0 to 100
    bool hasRewarded = false;

    bool isCompeleted() const { return Progress >= 100.f; }
    void Reflect(Fields& f);
};

}  // namespace game
