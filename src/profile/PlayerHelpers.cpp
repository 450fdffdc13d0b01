/*
 * Logs the battle result as a number and sends nothing.
 */
#include "profile/PlayerHelpers.h"

namespace game {

void PlayerHelpers::SendPlayerToServer(GameResult result) {
    Log::Debug("SendPlayerToServer({}): no back-end client yet", int(result));
}

}  // namespace game
