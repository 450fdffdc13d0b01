/*
 * Reads and changes the player's profile for the mission page, with the loading flag in
 * MissionStarter as its one piece of own state. Level numbers are 1-based and go through
 * LevelRecord, whose null becomes a zero or a refusal in its callers. Claiming a goal sets
 * hasRewarded; the final reward's state and percent are counted from those marks, so the goals
 * have to be claimed first.
 */
#include "screens/MissionRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/EntityForceData.h"

namespace game {

namespace MissionRules {

// The inner max keeps the upper bound from going below 0, as clamp is undefined when its bounds
// cross. With 12 buttons, level 5 opens 5 and level 13 still opens 12.
int OpenButtonCount(int currentLevel, int buttonCount) {
    return std::clamp(currentLevel, 0, std::max(buttonCount, 0));
}

int ButtonIndexOf(int level, int buttonCount) {
    return level >= 1 && level <= buttonCount ? level - 1 : -1;
}

std::string TwoDigits(int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", number);
    return buf;
}

// Level 1 is Levels[0]; 0 and negative levels give null. The pointer reaches into the player's own
// vector, so don't keep it across a change of that vector's size.
Level* LevelRecord(Player& player, int level) {
    if (level < 1 || size_t(level) > player.Levels.size()) return nullptr;
    return &player.Levels[size_t(level - 1)];
}

int ClaimableGoals(Player& player, int level) {
    const Level* r = LevelRecord(player, level);
    return r ? r->CompletedUnrewardedGoalsCount() : 0;
}

// The energy is spent after the other refusals, so they cost nothing, and the flag is set only
// once it was paid.
StartResult MissionStarter::Start(Player& player, bool levelExists) {
    if (loading_) return StartResult::AlreadyLoading;
    if (!levelExists) return StartResult::ComingSoon;
    if (!player.TrySpendEnergy(kEnergyPerMission)) return StartResult::NoEnergy;
    loading_ = true;
    return StartResult::Started;
}

bool ClaimGoal(Player& player, int level, int order) {
    Level* r = LevelRecord(player, level);
    GoalData* g = r ? r->GetGoal(order) : nullptr;
    if (!g || g->hasRewarded || !g->isCompeleted()) return false;
    g->hasRewarded = true;
    Player::SavePlayer();
    player.TryChangeGoldValue(kGoalReward, ResourceType::goal_reward);
    return true;
}

namespace {
int RewardedCount(const Level& record) {
    return int(
        std::count_if(record.Goals.begin(), record.Goals.end(), [](const GoalData& g) { return g.hasRewarded; }));
}
}  // namespace

// Expects the new claim to be marked already. The comparison is strict: with 7 goals rewarded the
// row leaves, with 8 it stays.
bool RowStaysAfterClaim(const Level& record) {
    return RewardedCount(record) > kRowsStayAfterRewarded;
}

FinalRewardState FinalReward(const Level& record) {
    if (record.hasFinalRewardReceived) return FinalRewardState::Received;
    // A level without goals would pass as 0 == 0, so the empty check keeps it in progress.
    return !record.Goals.empty() && RewardedCount(record) == int(record.Goals.size()) ? FinalRewardState::Claimable
                                                                                      : FinalRewardState::InProgress;
}

int FinalRewardPercent(const Level& record) {
    if (record.Goals.empty()) return 0;
    // In the default rounding mode halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of
    // 8 is 37.5 and gives 38.
    return int(std::nearbyint(float(RewardedCount(record)) / float(record.Goals.size()) * 100.f));
}

std::optional<std::vector<ChestRewardCard>> ClaimFinalReward(Player& player, int level, const SupplyDropData& drop) {
    Level* r = LevelRecord(player, level);
    if (!r || FinalReward(*r) != FinalRewardState::Claimable) return std::nullopt;
    // Marked before the drop opens: the opening's one save stores it with the cards, and the
    // reveal it raises finds the reward already received.
    r->hasFinalRewardReceived = true;
    auto opened = SupplyDrop(drop).GetSupplyDrop(0, 0, CardRarity::Common);
    if (!opened) r->hasFinalRewardReceived = false;  // nothing was saved
    return opened;
}

std::string GoalDescription(const Goal& goal) {
    if (goal.goalType == GoalType::MissionObjectivePercentage)
        return std::to_string(goal.MissionObjectivePercentage) + "% از مأموریت اصلی رو تکمیل کن";
    if (goal.goalType == GoalType::FriendlyRemainingHealth)
        return "مأموریت رو با باقی ماندن حداقل " + std::to_string(goal.FriendlyRemainingHealth) +
               "% از سلامت به پایان برسون";
    std::string out;
    if (goal.SingleShotCondition) out += "با یک شلیک واحد، ";
    switch (goal.weaponType) {
        case WeaponType::Gun:
            out += "با استفاده از تکاوران، ";
            break;
        case WeaponType::Hydra:
            out += "با استفاده از پهپاد انتحاری، ";
            break;
        case WeaponType::Hellfire:
            out += "با استفاده از موشک خیبرشکن، ";
            break;
        default:
            break;
    }
    out += std::to_string(goal.AmountToDestroy) + " ";
    // Without a resolved enemy kind the line uses the general word for an enemy; with one,
    // soldiers get the verb for killing and other kinds the one for destroying.
    if (const EntityForceData* kind = goal.entityForceData.Get()) {
        const std::string& address = goal.entityForceData.address;
        const bool soldier = address == "Soldier" || address == "$Soldier";
        out += kind->ForceName() + " " + (soldier ? "بکش" : "نابود کن");
    } else {
        out += "دشمن نابود کن";
    }
    if (goal.SingleShotCondition && goal.SingleShotRepeatCount > 1)
        out += "\n) " + std::to_string(goal.SingleShotRepeatCount) + " دفعه (";
    return out;
}

std::string ProgressText(float progress) {
    return std::to_string(int(std::nearbyint(progress))) + "%";
}

}  // namespace MissionRules

}  // namespace game
