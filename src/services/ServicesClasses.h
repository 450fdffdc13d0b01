#pragma once

namespace game {

// Makes the pool, sound and vibration classes (and sound clips) known to content files. Call
// once at start-up, before content is loaded.
void RegisterServicesClasses();

}  // namespace game
