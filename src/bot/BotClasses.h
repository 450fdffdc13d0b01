#pragma once

namespace game {

// Makes the autopilot known to content files (a scene may carry one on its drone).
void RegisterBotClasses();

}  // namespace game
