#pragma once

namespace game {

// Makes the battle core's classes known to content files: units' health and records, the
// registry, the level's data, the shared tick, spawn points and the blast pusher. Call before
// loading content.
void RegisterCoreClasses();

}  // namespace game
