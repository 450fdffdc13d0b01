#pragma once
// Profile operations that are not the profile's own: login days, the restore of a copy received
// from the back end, and the report to the back end.

#include <string>
#include <vector>

#include "Common.h"
#include "profile/CardData.h"
#include "protocol/BackendRecords.h"

namespace game {

class Player;

class PlayerHelpers {
public:
    // Sends the current profile to the back end: at start-up with None, after every battle with
    // its result. Nothing is sent (or queued) without a network or a live Server.
    static void SendPlayerToServer(GameResult result);
    // The sync body of the profile for this result.
    static protocol::PlayerServerDTO BuildPlayerServerDTO(const Player& player, GameResult result);
    // The support cards used in the battle under way, from its equipment manager (which
    // installs this); null outside a battle.
    static inline const std::vector<CardData>* (*battleUsedSupports)() = nullptr;

    // Counts the launch's UTC day from the "LastLoginDate" preference, then stores today.
    static void UpdateConsecutiveOpenGameDays();

    // Replaces the local profile by the one packed in `received.SaveData` (a compressed copy of
    // the profile file); only `Email` is taken from `received` itself. The copy is checked before
    // anything is replaced: on any fault the local profile and its file stay as they are and
    // false is returned.
    static bool RestorePlayer(const Player& received);

private:
    // Base64 of the gzip-compressed profile file; "" when it cannot be had.
    static std::string CompressedSaveFile();
};

}  // namespace game
