#pragma once
// Rules the content checker applies for the damage model: a direct hit damages only the Health
// on the struck object itself, so an entity that has colliders must have one on its own object
// (the one carrying its Health); a hit on a child collider alone would do no direct damage.

#include <string>

namespace engine {
struct CheckedScene;
struct ContentReport;
class GameObject;
}  // namespace engine

namespace game {

// Checks the object tree under `root`; `file` names it in the report.
void CheckDamageShapes(engine::GameObject* root, const std::string& file, engine::ContentReport& report);
void CheckDamageScene(const engine::CheckedScene& scene, engine::ContentReport& report);
// Adds CheckDamageScene to the content check.
void AddDamageContentRules();

}  // namespace game
