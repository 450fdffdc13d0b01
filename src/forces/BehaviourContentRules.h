#pragma once
// Rules the content checker applies to units, for what the code takes on trust:
// - every unit has its EntityForceData (its hit points and fire figures come from it);
// - a unit's main (solid) collider sits on the object that has its Health: a direct hit takes
//   the health of the very object it struck;
// - in scenes, a turret vehicle has a path, and no path lists an empty point.

#include <string>

namespace engine {
class GameObject;
struct ContentReport;
}  // namespace engine

namespace game {

// Checks every unit in the tree under `root`; `file` names it in messages.
void CheckUnits(engine::GameObject* root, const std::string& file, bool placedInScene, engine::ContentReport& report);
// Adds the unit rules to the content check (templates and scenes).
void AddBehaviourContentRules();

}  // namespace game
