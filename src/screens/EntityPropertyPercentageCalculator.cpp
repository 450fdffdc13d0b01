/*
 * Divides a raw armor, damage or speed number by a fixed scale without clamping, so armor 12000
 * comes out as 1.2.
 */
#include "screens/EntityPropertyPercentageCalculator.h"

namespace game {

float EntityPropertyPercentageCalculator::CalculatePercentage(float value, EntityPropertyType type) {
    switch (type) {
        case EntityPropertyType::Armor:
            return value / 10000.f;
        case EntityPropertyType::Damage:
            return value / 100.f;
        case EntityPropertyType::Speed:
            return value / 10.f;
    }
    return 0.f;
}

}  // namespace game
