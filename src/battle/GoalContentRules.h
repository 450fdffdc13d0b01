#pragma once
// Rules the content checker applies to every level's goals, for what the goal code takes on
// trust: the orders 1 to 10 each once (every open progress record finds its goal), a measured
// type, and thresholds the progress can be divided by.

namespace engine {
struct ContentReport;
}  // namespace engine

namespace game {

class LevelData;

void CheckLevelGoals(const LevelData& level, engine::ContentReport& report);
// Adds CheckLevelGoals over every loaded LevelData to the content check.
void AddGoalContentRules();

}  // namespace game
