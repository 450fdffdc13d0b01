#pragma once
// Rules the content checker applies to battle scenes, for what the code takes on trust:
// - exactly one protected friend, with 100 hit points (the HUD and the goals read its hit
//   points as a percentage);
// - it is the first friend to register (buffs and supports act on the first friend);
// - at most one EntityForceData per run-time unit class among a level's enemies (the briefing
//   and the result screen list and pay one kind per class).

namespace engine {
struct CheckedScene;
struct ContentReport;
}  // namespace engine

namespace game {

void CheckBattleScene(const engine::CheckedScene& scene, engine::ContentReport& report);
// Adds CheckBattleScene to the content check.
void AddForcesContentRules();

}  // namespace game
