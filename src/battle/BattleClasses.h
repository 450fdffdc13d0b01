#pragma once

namespace game {

// Makes the battle classes (and the UI data components) known to content files. Call once at
// start-up, before content is loaded.
void RegisterBattleClasses();

}  // namespace game
