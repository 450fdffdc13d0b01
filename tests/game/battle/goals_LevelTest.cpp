/*
 * Checks which goals the mission page lists for a level record: open goals by rising Order, then
 * rewarded ones to fill the remaining rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "profile/Level.h"

namespace game::testing {
namespace {

// A null row is hidden and becomes 0, which no goal uses as its Order.
std::vector<int32_t> Orders(const std::array<const GoalData*, Level::OpenGoalsCount>& rows) {
    std::vector<int32_t> out;
    for (const GoalData* g : rows) out.push_back(g ? g->Order : 0);
    return out;
}

TEST(GoalsLevelRecord, MissionPageRowsShowOpenGoalsThenTheHighestRewarded) {
    // With 1 to 8 rewarded, 9 and 10 are open and one row is left, which goes to 8. With 1 to 9
    // rewarded two rows are left, filled by 8 and 9 in rising order.
    const struct {
        std::vector<int32_t> rewarded;
        std::vector<int32_t> rows;  // 0: hidden
    } cases[] = {
        {{}, {1, 2, 3}},
        {{2}, {1, 3, 4}},
        {{1, 2, 5}, {3, 4, 6}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 8}},  // the highest rewarded, not the lowest of the three
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 8, 9}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {8, 9, 10}},
    };
    // The reversed round shows that the choice follows Order and not the position in the vector.
    for (bool reversed : {false, true}) {
        for (const auto& c : cases) {
            Level level;
            if (reversed) std::reverse(level.Goals.begin(), level.Goals.end());
            for (int32_t order : c.rewarded) {
                level.GetGoal(order)->Progress = 100.f;
                level.GetGoal(order)->hasRewarded = true;
            }
            EXPECT_EQ(Orders(level.GoalsToShow()), c.rows) << c.rewarded.size() << " rewarded, reversed " << reversed;
        }
    }
}

}  // namespace
}  // namespace game::testing
