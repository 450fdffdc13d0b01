/*
 * Runs the content check for level goals on goal lists that each break one rule, and compares the
 * reported problems. A sound list of ten goals is built first, then a case's change is applied to
 * it, so whatever is reported comes from that change. The report must hold the expected number of
 * problems in the expected order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GoalContentRules.h"
#include "core/LevelData.h"
#include "engine/assets/ContentCheck.h"

namespace game::testing {
namespace {

// Orders and type are all it sets. AmountToDestroy keeps its default, which passes the check, and
// the percentage thresholds keep theirs, which fail once a case switches the goal to a type that
// uses them.
Goal Measured(int32_t order) {
    Goal g;
    g.Order = order;
    g.goalType = GoalType::EnemyDestruction;
    return g;
}

// The goal at index i has Order i + 1, and the cases rely on this: g[9] is goal 10. Giving it
// Order 3 therefore yields two problems, as 3 is used twice and 10 is gone.
std::vector<Goal> TenGoals() {
    std::vector<Goal> goals;
    for (int32_t order = 1; order <= 10; ++order) goals.push_back(Measured(order));
    return goals;
}

TEST(GoalContent, LevelsNeedOrdersOneToTenAndDivisibleThresholds) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(std::vector<Goal>&);
        std::vector<std::string> problems;  // fragments, one per problem
    } cases[] = {
        {"sound", [](std::vector<Goal>&) {}, {}},
        {"missing order", [](std::vector<Goal>& g) { g.pop_back(); }, {"no goal with Order 10"}},
        {"duplicate order",
         [](std::vector<Goal>& g) { g[9].Order = 3; },
         {"goal 3: Order is used twice", "no goal with Order 10"}},
        {"order out of range",
         [](std::vector<Goal>& g) { g.push_back(Measured(11)); },
         {"goal 11: Order must be 1 to 10"}},
        {"unmeasured goal", [](std::vector<Goal>& g) { g[1].goalType = GoalType::None; }, {"goal 2: goalType"}},
        {"objective threshold 0",
         [](std::vector<Goal>& g) { g[2].goalType = GoalType::MissionObjectivePercentage; },
         {"goal 3: MissionObjectivePercentage must be above 0"}},
        {"health threshold 0",
         [](std::vector<Goal>& g) { g[3].goalType = GoalType::FriendlyRemainingHealth; },
         {"goal 4: FriendlyRemainingHealth must be above 0"}},
        {"nothing to destroy",
         [](std::vector<Goal>& g) { g[4].AmountToDestroy = 0; },
         {"goal 5: AmountToDestroy must be at least 1"}},
    };
    for (const auto& c : cases) {
        LevelData level;
        level.Edit().goals = TenGoals();
        c.change(level.Edit().goals);
        engine::ContentReport report;
        CheckLevelGoals(level, report);
        // The count is asserted first: an unexpected extra problem fails the case, and the loop
        // below cannot index past the report.
        ASSERT_EQ(report.problems.size(), c.problems.size()) << c.what << "\n" << report.ToString();
        for (size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_NE(report.problems[i].ToString().find(c.problems[i]), std::string::npos)
                << c.what << ": " << report.problems[i].ToString();
    }
}

}  // namespace
}  // namespace game::testing
