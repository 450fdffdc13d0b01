#pragma once
// A card the player owns, in the card list or in one slot.

#include <cstdint>
#include <string>

#include "Common.h"

namespace game {

struct CardData {
    std::string ID;     // the card definition's id
    int32_t Level = 1;  // rises by the copies received again

    void Reflect(Fields& f);
};

}  // namespace game
