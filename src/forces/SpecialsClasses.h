#pragma once
// Registers the special ground and sea units with the class registry.

namespace game {

void RegisterSpecialsClasses();

}  // namespace game
