#pragma once

namespace game {

// Makes the drone, weapon and equipment classes (and the engine's camera, light, line, image
// effect and animation components) known to content files. Call once at start-up.
void RegisterWeaponsClasses();

}  // namespace game
