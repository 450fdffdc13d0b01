#pragma once
// Unit statistics as slider values of the briefing screen: each divided by its full scale.

#include "Common.h"

namespace game {

class EntityPropertyPercentageCalculator {
public:
    static float CalculatePercentage(float value, EntityPropertyType type);
};

}  // namespace game
