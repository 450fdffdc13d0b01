#pragma once
// Profile operations that are not the profile's own. Minimal for now: the back-end report is
// a call site only and logs at debug level.

#include "Common.h"

namespace game {

class PlayerHelpers {
public:
    // Reports the current profile to the back end after a battle (or at start-up with None).
    static void SendPlayerToServer(GameResult result);
};

}  // namespace game
