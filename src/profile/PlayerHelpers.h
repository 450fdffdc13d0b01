#pragma once
// Profile operations that are not the profile's own: the report to the back end.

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

private:
    // Base64 of the gzip-compressed profile file; "" when it cannot be had.
    static std::string CompressedSaveFile();
};

}  // namespace game
