/*
 * Registers the pilot under the name that content uses.
 */
#include "bot/BotClasses.h"

#include "bot/AutoPilot.h"
#include "engine/assets/ClassRegistry.h"

namespace game {

void RegisterBotClasses() {
    engine::ClassRegistry::Register<AutoPilot>("AutoPilot");
}

}  // namespace game
