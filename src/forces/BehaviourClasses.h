#pragma once

namespace game {

// Makes the unit classes (and the engine's render and collider components they are built
// from) known to content files. Call before loading content.
void RegisterBehaviourClasses();

}  // namespace game
