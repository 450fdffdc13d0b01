#pragma once
// Profile operations that are not the profile's own: login days, the restore of a copy received
// from the back end, and the back-end report (a call site for now; it logs at debug level).

#include <string>

#include "Common.h"

namespace game {

class Player;

class PlayerHelpers {
public:
    // Reports the current profile to the back end after a battle (or at start-up with None).
    static void SendPlayerToServer(GameResult result);

    // Counts the launch's UTC day from the "LastLoginDate" preference, then stores today.
    static void UpdateConsecutiveOpenGameDays();

    // Replaces the local profile by the one packed in `received.SaveData` (a compressed copy of
    // the profile file); only `Email` is taken from `received` itself. The copy is checked before
    // anything is replaced: on any fault the local profile and its file stay as they are and
    // false is returned.
    static bool RestorePlayer(const Player& received);
};

}  // namespace game
