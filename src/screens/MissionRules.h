#pragma once
// The mission page's rules on the profile, apart from its widgets: which level buttons are open,
// paying a mission's energy, claiming goal rewards once and the final reward of a level.

#include <optional>
#include <string>
#include <vector>

#include "core/Goal.h"
#include "features/SupplyDrop.h"
#include "profile/Player.h"

namespace game {

namespace MissionRules {

constexpr int kGoalReward = 25;  // gold per claimed goal
constexpr int kEnergyPerMission = 1;
// Rows stay in place (disabled) instead of leaving once this many goals are rewarded.
constexpr int kRowsStayAfterRewarded = 7;

// How many of `buttonCount` buttons are open for a player at `currentLevel`: never more than
// the page holds, also after the last level was won.
int OpenButtonCount(int currentLevel, int buttonCount);
// The button index tinted for `level`, or -1 when the page has no such button.
int ButtonIndexOf(int level, int buttonCount);
// A level number as its button shows it ("01").
std::string TwoDigits(int number);

// The profile's record of `level` (1-based), or null.
Level* LevelRecord(Player& player, int level);
// The badge count of a level's button: complete goals not yet claimed.
int ClaimableGoals(Player& player, int level);

enum class StartResult { Started, AlreadyLoading, ComingSoon, NoEnergy };

// The start button: one energy point per mission, once per press until the scene changes.
class MissionStarter {
public:
    StartResult Start(Player& player, bool levelExists);
    bool LevelIsLoading() const { return loading_; }
    // The level's scene has opened (or the start was undone by a scene change).
    void Reset() { loading_ = false; }

private:
    bool loading_ = false;
};

// Pays 25 gold for goal `order` of `level` and marks it rewarded. Refused (nothing changes)
// when the goal is not complete or already rewarded, so a second press pays nothing.
bool ClaimGoal(Player& player, int level, int order);
// Whether a row just claimed stays in place, disabled, instead of leaving.
bool RowStaysAfterClaim(const Level& record);

enum class FinalRewardState { InProgress, Claimable, Received };
FinalRewardState FinalReward(const Level& record);
// The final-reward bar: rewarded goals as a percent, to the nearest integer.
int FinalRewardPercent(const Level& record);
// Claims the final reward once all goals are rewarded: `drop` opens for free and the record is
// marked received in the same save as its cards (a crash keeps both or neither; a press during
// the reveal finds it received). Refused, with nothing changed, when not claimable or when the
// drop has nothing to draw.
std::optional<std::vector<ChestRewardCard>> ClaimFinalReward(Player& player, int level, const SupplyDropData& drop);

// A goal definition's line on its row ("10 سرباز بکش", "با یک شلیک واحد، ...").
std::string GoalDescription(const Goal& goal);

// "{0}%" of a goal's progress, to the nearest integer with halves to even.
std::string ProgressText(float progress);

}  // namespace MissionRules

}  // namespace game
