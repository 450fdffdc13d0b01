#pragma once
// Start-up shared by the window and headless modes: register the game's classes with the
// content layer, install the engine's frame systems, read the content.

#include <string>

namespace game {

// Every class content files can name (components, data assets, scene-event methods).
void RegisterGameClasses();
// The game's own content rules for the content check.
void AddGameContentRules();

// Fresh world seeded with `seed`, systems installed, content read from `dataDir`. False (with
// the problems in `error`) when the content has problems; the sound part stays usable.
bool Boot(const std::string& dataDir, unsigned long long seed, std::string& error);

}  // namespace game
