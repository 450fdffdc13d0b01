/*
 * Checks level goals and level numbers and adds a line to the report for each problem found.
 * AddGoalContentRules registers one rule, which runs CheckLevelGoals on each loaded level and then
 * compares the levels with each other. Nothing is corrected or stopped, so one run can list many
 * problems.
 */
#include "battle/GoalContentRules.h"

#include <array>
#include <string>
#include <vector>

#include "core/LevelData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "profile/Level.h"

namespace game {

void CheckLevelGoals(const LevelData& level, engine::ContentReport& report) {
    const std::string object = "asset '" + std::string(engine::AssetDatabase::AddressOf(&level)) + "'";
    auto problem = [&](const Goal& g, const char* field, const std::string& message) {
        report.Add({}, object, "_Goals", "goal " + std::to_string(g.Order) + ": " + field + " " + message);
    };

    // One slot more than GoalCount, so an Order from 1 to 10 is the index itself and slot 0 stays
    // unused.
    std::array<int, Level::GoalCount + 1> seen{};
    for (const Goal& g : level.Goals()) {
        // An Order outside the range would index past the counters, so the goal is reported and
        // its other checks are skipped.
        if (g.Order < 1 || g.Order > Level::GoalCount) {
            problem(g, "Order", "must be 1 to " + std::to_string(Level::GoalCount));
            continue;
        }
        // Comparing with exactly 2 gives one report even when an Order appears three times.
        if (++seen[size_t(g.Order)] == 2) problem(g, "Order", "is used twice");
        switch (g.goalType) {
            case GoalType::None:
                problem(g, "goalType", "None is never measured and blocks an open place");
                break;
            case GoalType::FriendlyRemainingHealth:
            case GoalType::MissionObjectivePercentage:
                if (g.PercentageThreshold() <= 0)
                    problem(g, g.IsFriendlyRemainingHealth() ? "FriendlyRemainingHealth" : "MissionObjectivePercentage",
                            "must be above 0");
                break;
            case GoalType::EnemyDestruction:
                if (g.AmountToDestroy < 1) problem(g, "AmountToDestroy", "must be at least 1");
                break;
        }
    }
    // Finds the gaps: with orders 1 to 9 and a second 9, the loop above reports goal 9 and this
    // one reports that 10 is missing.
    for (int order = 1; order <= Level::GoalCount; ++order)
        if (!seen[size_t(order)]) report.Add({}, object, "_Goals", "no goal with Order " + std::to_string(order));
}

void AddGoalContentRules() {
    engine::AddContentRule([](engine::ContentReport& report) {
        // Fetched when the rule runs, not when it is registered, so levels loaded in between are
        // included.
        const std::vector<LevelData*> levels = engine::AssetDatabase::GetAll<LevelData>();
        for (const LevelData* level : levels) CheckLevelGoals(*level, report);
        // Levels are found by number: a second level with the same number could never be played.
        for (size_t i = 0; i < levels.size(); ++i)
            for (size_t k = 0; k < i; ++k)
                if (levels[k]->LevelNumber() == levels[i]->LevelNumber()) {
                    // The later level is reported against the first match, then the search stops:
                    // three levels numbered 7 give two reports, both naming the first.
                    report.Add({}, "asset '" + std::string(engine::AssetDatabase::AddressOf(levels[i])) + "'",
                               "_LevelNumber",
                               "level number " + std::to_string(levels[i]->LevelNumber()) + " is also used by '" +
                                   std::string(engine::AssetDatabase::AddressOf(levels[k])) + "'");
                    break;
                }
    });
}

}  // namespace game
