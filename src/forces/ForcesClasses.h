#pragma once

namespace game {

// Makes the entity, registry and wave classes known to content files. Call before loading
// content.
void RegisterForcesClasses();

}  // namespace game
