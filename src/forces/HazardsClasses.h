#pragma once

namespace game {

// Missiles, the missile battery, explosive props, the bridge and the wreck effects.
void RegisterHazardsClasses();

}  // namespace game
