#pragma once

namespace game {

// Makes the gun, the missile weapons and their projectiles known to content files.
void RegisterGunsClasses();

}  // namespace game
