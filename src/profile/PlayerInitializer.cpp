#include "profile/PlayerInitializer.h"

#include "Common.h"
#include "profile/Player.h"

namespace game {

void PlayerInitializer::OnRuntimeMethodLoad() {
    Player::InitPlayer();
    // The analytics service and its user id come with the analytics facade.
    Log::Info("Initializing before all other code");
}

}  // namespace game
