#pragma once

namespace game {

// Makes the profile's components (the back-end client) known to content files. Call once at
// start-up, before content is loaded.
void RegisterProfileClasses();

}  // namespace game
