#pragma once
// What cards ask of the screens above them: the battle HUD shows a heal they made.

#include "Common.h"

namespace game {

struct CardEvents {
    // (amount, the friendly unit's health was full): the HUD's heal pop-up.
    static Event<int, bool>& onHealShown();
    // The shared heal of the mercy buff and the mechanic: shown on the HUD, applied through the
    // registry, reported as a negative damage. Nothing without the protected friend.
    static void HealFriend(int amount);
};

}  // namespace game
