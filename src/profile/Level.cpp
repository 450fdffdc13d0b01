/*
 * Keeps one level's goal records and chooses which goals are measured and which are shown. Both
 * choices go through one bounded insertion sort and hand out pointers into `Goals`, valid only
 * while that vector is not resized.
 */
#include "profile/Level.h"

#include <algorithm>

namespace game {
namespace {

// The `n` lowest (or highest) Orders among the goals that pass `keep`, in ascending Order;
// equal Orders keep record order. Returns how many were found.
template <class G, class Goals, class Keep>
int PickByOrder(Goals& goals, Keep keep, bool highest, std::array<G*, Level::OpenGoalsCount>& out) {
    // Lowest three of Orders 5, 2, 7, 1: the array grows to 2, 5, 7, then 1 pushes 7 out and
    // leaves 1, 2, 5.
    constexpr int n = Level::OpenGoalsCount;
    out.fill(nullptr);
    int count = 0;
    auto before = [highest](const G* a, const G* b) { return highest ? a->Order > b->Order : a->Order < b->Order; };
    for (G& g : goals) {
        if (!keep(g)) continue;
        int at = count;
        while (at > 0 && before(&g, out[size_t(at - 1)])) --at;
        if (at >= n) continue;
        // Starting at n - 1 at most keeps the shift inside a full array and drops its last entry.
        for (int i = std::min(count, n - 1); i > at; --i) out[size_t(i)] = out[size_t(i - 1)];
        out[size_t(at)] = &g;
        count = std::min(count + 1, n);
    }
    // The highest were gathered in descending order. Only the filled part is turned round, so
    // nulls stay at the end.
    if (highest) std::reverse(out.begin(), out.begin() + count);
    return count;
}

}  // namespace

void GoalData::Reflect(Fields& f) {
    f("Order", Order);
    f("Progress", Progress);
    f("hasRewarded", hasRewarded);
}

Level::Level() {
    Goals.reserve(GoalCount);
    for (int32_t order = 1; order <= GoalCount; ++order) Goals.push_back(GoalData{order, 0.f, false});
}

// Searches by Order instead of indexing, so the position in the vector does not matter.
GoalData* Level::GetGoal(int32_t order) {
    for (GoalData& g : Goals)
        if (g.Order == order) return &g;
    return nullptr;
}

int Level::CompletedGoalsCount() const {
    int n = 0;
    for (const GoalData& g : Goals)
        if (g.isCompeleted()) ++n;
    return n;
}

int Level::CompletedUnrewardedGoalsCount() const {
    int n = 0;
    for (const GoalData& g : Goals)
        if (g.isCompeleted() && !g.hasRewarded) ++n;
    return n;
}

// Only the reward flag closes a goal: one at 100 percent keeps its place until its reward is
// collected.
int Level::OpenGoals(std::array<GoalData*, OpenGoalsCount>& out) {
    return PickByOrder(
        Goals, [](const GoalData& g) { return !g.hasRewarded; }, false, out);
}

std::array<const GoalData*, Level::OpenGoalsCount> Level::GoalsToShow() const {
    std::array<const GoalData*, OpenGoalsCount> open, rewarded;
    const int openCount = PickByOrder(
        Goals, [](const GoalData& g) { return !g.hasRewarded; }, false, open);
    PickByOrder(
        Goals, [](const GoalData& g) { return g.hasRewarded; }, true, rewarded);
    std::array<const GoalData*, OpenGoalsCount> rows{};
    // With goals 1 to 9 rewarded, `open` holds 10 and `rewarded` holds 7, 8, 9, so the rows are
    // 10, 8, 9.
    for (int i = 0; i < OpenGoalsCount; ++i) rows[size_t(i)] = i < openCount ? open[size_t(i)] : rewarded[size_t(i)];
    return rows;
}

void Level::Reflect(Fields& f) {
    f("CompletionPercentage", CompletionPercentage);
    f("Goals", Goals);
    f("hasFinalRewardReceived", hasFinalRewardReceived);
}

}  // namespace game
