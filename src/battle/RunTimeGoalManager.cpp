/*
 * Turns battle events into progress on the level's open goals and writes it to the player's
 * profile. Destruction goals advance through OnEnemyDead, one explosion at a time; the objective
 * percentage and the friends' remaining health share CheckPercentageGoals. Both paths take their
 * work from GetOpenGoals, which pairs the profile's stored progress with the level's goal
 * definition, and save the player after a pass. Start must have taken the ForceFactory first:
 * until then there is no level, so no goal is measured.
 */
#include "battle/RunTimeGoalManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/GameManager.h"
#include "battle/ScreenHooks.h"
#include "core/Entity.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/Goal.h"
#include "core/LevelData.h"
#include "forces/ForceFactory.h"
#include "profile/Level.h"
#include "profile/Player.h"

namespace game {
namespace {

constexpr int kStopAtUnrewarded = 3;

// Two entities are the same kind when they share one EntityForceData object: the pointer is
// compared, not its contents. Entities without that data also compare equal to each other, as
// null.
const EntityForceData* KindOf(const Entity* e) {
    return e ? e->entityForceData.Get() : nullptr;
}

}  // namespace

void RunTimeGoalManager::Awake() {
    Instance = this;
    Current = this;
}

void RunTimeGoalManager::Start() {
    forceFactory = ForceFactory::Instance;
    if (GameManager* gm = GameManager::Instance.Get()) gm->OnEnd.Add(this, &RunTimeGoalManager::OnBattleEnd);
    // Despite the event's name, the handler receives the objective percentage, not the entity that
    // died.
    if (EntityManager* registry = EntityManager::Instance.Get())
        registry->onEnemyDie.Add(this, &RunTimeGoalManager::OnObjectivePercentage);
    if (CurrentLevelData() && !CurrentLevelRecord())
        Log::Debug("RunTimeGoalManager: the profile has no record of level {}, goals are not measured",
                   CurrentLevelData()->LevelNumber());
}

void RunTimeGoalManager::OnDestroy() {
    // Cleared only while still ours, so destroying an old manager does not wipe the reference to
    // one that woke later.
    if (Instance.Get() == this) Instance = nullptr;
    if (Current.Get() == this) Current = nullptr;
}

void RunTimeGoalManager::OnBattleEnd(GameResult result) {
    (void)result;  // the game manager's gameResult, set by the first OnEnd handler, decides
    const EntityManager* registry = EntityManager::Instance.Get();
    // The cast drops the fraction. Without a registry health counts as 0, which can never raise a
    // goal's progress.
    const int32_t health = registry ? int32_t(registry->FriendHealthPercentage()) : 0;
    CheckPercentageGoals(GoalType::FriendlyRemainingHealth, health, 0);
}

void RunTimeGoalManager::OnObjectivePercentage(int32_t percentage) {
    CheckPercentageGoals(GoalType::MissionObjectivePercentage, 0, percentage);
}

const LevelData* RunTimeGoalManager::CurrentLevelData() const {
    const ForceFactory* factory = forceFactory.Get();
    return factory ? factory->levelData.Get() : nullptr;
}

Level* RunTimeGoalManager::CurrentLevelRecord() const {
    const LevelData* data = CurrentLevelData();
    Player* player = Player::CurrentPlayer;
    if (!data || !player) return nullptr;
    // Level numbers start at 1 and the list at 0: level 1 reads index 0, while number 0 gives -1
    // and is refused below.
    const int index = int(data->LevelNumber()) - 1;
    if (index < 0 || index >= int(player->Levels.size())) return nullptr;
    return &player->Levels[size_t(index)];
}

RunTimeGoalManager::OpenGoalList RunTimeGoalManager::GetOpenGoals() const {
    OpenGoalList open;
    Level* record = CurrentLevelRecord();
    const LevelData* data = CurrentLevelData();
    if (!record || !data) return open;
    std::array<GoalData*, Level::OpenGoalsCount> picked;
    open.count = record->OpenGoals(picked);
    for (int i = 0; i < open.count; ++i) {
        GoalData* g = picked[size_t(i)];
        open.items[size_t(i)] = {g, data->GetGoal(g->Order)};
    }
    return open;
}

void RunTimeGoalManager::ShowGoalComplete(const Level& record) {
    if (GoalPopups* popups = GoalPopups::Current.Get())
        popups->ShowGoalCompletePopup("10/" + std::to_string(record.CompletedGoalsCount()), false);
}

void RunTimeGoalManager::CheckPercentageGoals(GoalType goalType, int32_t FriendRemainedHealth,
                                              int32_t MissionObjectivePercentage) {
    Level* record = CurrentLevelRecord();
    if (!record) return;
    const GameManager* gm = GameManager::Instance.Get();
    // The list is built once per pass, so a goal completed here does not open the next one until a
    // later event.
    for (const OpenGoal& open : GetOpenGoals()) {
        if (!open.goal || open.goal->goalType != goalType) continue;
        GoalData& progress = *open.data;
        // A completed goal stays open until rewarded; skipping it keeps its popup from showing
        // again.
        if (progress.isCompeleted()) continue;

        int32_t v = 0;
        if (goalType == GoalType::MissionObjectivePercentage) {
            v = MissionObjectivePercentage;
        } else if (goalType == GoalType::FriendlyRemainingHealth) {
            if (!gm || gm->gameResult != GameResult::Win) continue;
            v = FriendRemainedHealth;
        } else {
            continue;
        }
        const int32_t t = open.goal->PercentageThreshold();
        if (t <= 0) continue;  // content error; never divide by it

        // What this check changed so far is kept: save before stopping.
        if (record->CompletedUnrewardedGoalsCount() >= kStopAtUnrewarded) {
            Player::SavePlayer();
            return;
        }
        // Progress is the share of the threshold reached: 30 against a threshold of 40 stores 75,
        // and 50 is capped at 100. It only rises, so a worse later battle takes nothing away.
        // Truncation keeps 99.5 at 99 instead of rounding it up to complete.
        const float f = float(v) / float(t) * 100.f;
        if (progress.Progress < f) progress.Progress = std::trunc(std::min(f, 100.f));
        if (progress.isCompeleted()) ShowGoalComplete(*record);
    }
    Player::SavePlayer();
}

// Sorts one explosion's kills into running counts per kind and single-shot groups. Two tanks and a
// truck give four records: 3 of no kind (single shot), 2 tanks (single shot), 2 tanks and 1 truck.
// A lone kill gives just one record, not marked single shot.
void RunTimeGoalManager::BuildDestroyedEnemies(std::span<Entity* const> killed, WeaponType weapon) {
    destroyed_.clear();
    int32_t total = 0;
    for (const Entity* e : killed)
        if (e) ++total;

    for (Entity* e : killed) {
        if (!e) continue;
        const EntityForceData* kind = KindOf(e);
        // Kept as an index: the record of all kills may be appended before this one is counted.
        const auto found = std::find_if(destroyed_.begin(), destroyed_.end(), [&](const DestroyedEnemy& r) {
            return !r.isSingleShot && r.usedWeaponToDestroy == weapon && r.type && KindOf(r.type.Get()) == kind;
        });
        const bool wasFound = found != destroyed_.end();
        const size_t foundAt = size_t(found - destroyed_.begin());
        if (total > 1) {
            const bool hasAll = std::any_of(destroyed_.begin(), destroyed_.end(), [&](const DestroyedEnemy& r) {
                return r.isSingleShot && !r.type && r.count == total && r.usedWeaponToDestroy == weapon;
            });
            if (!hasAll) destroyed_.push_back({total, nullptr, weapon, true});
        }
        if (wasFound) {
            ++destroyed_[foundAt].count;
            continue;
        }
        // Counted over the whole span when a kind is first met, so its group record is final at
        // once; later entities of that kind only raise the running count.
        const int32_t sameKind = int32_t(std::count_if(
            killed.begin(), killed.end(), [&](const Entity* other) { return other && KindOf(other) == kind; }));
        if (sameKind > 1) destroyed_.push_back({sameKind, e, weapon, true});
        destroyed_.push_back({1, e, weapon, false});
    }
}

void RunTimeGoalManager::OnEnemyDead(std::span<Entity* const> enemyType, WeaponType EnemyDestroyedByWeapon) {
    // Built before the level record is looked up, so LastDestroyedEnemies is current even when no
    // goal can be measured.
    BuildDestroyedEnemies(enemyType, EnemyDestroyedByWeapon);
    Level* record = CurrentLevelRecord();
    if (!record) return;

    for (const OpenGoal& open : GetOpenGoals()) {
        if (!open.goal || !open.goal->IsEnemyDestruction()) continue;
        const Goal& goal = *open.goal;
        GoalData& progress = *open.data;
        if (progress.isCompeleted()) continue;
        if (goal.AmountToDestroy <= 0) continue;  // content error; never divide by it

        for (const DestroyedEnemy& r : destroyed_) {
            if (!goal.CountsKind(KindOf(r.type.Get())) || !goal.CountsWeapon(r.usedWeaponToDestroy)) continue;
            // What this check changed so far is kept: save before stopping.
            if (record->CompletedUnrewardedGoalsCount() >= kStopAtUnrewarded) {
                Player::SavePlayer();
                return;
            }
            // Single-shot records complete a goal outright or add nothing; otherwise the same
            // kills would be added twice. With 5 to destroy, a double kill of one kind fails here
            // as a group of 2, then its running record adds 40 below. A goal with
            // SingleShotCondition never accumulates: each record must reach the amount alone.
            if (r.isSingleShot || goal.SingleShotCondition) {
                if (r.count >= goal.AmountToDestroy) progress.Progress = 100.f;
            } else {
                progress.Progress += float(r.count) / float(goal.AmountToDestroy) * 100.f;
            }
        }
        // Rounding leftovers just short of 100 count as done, and kills past the amount do not
        // push the stored figure past it.
        if (progress.Progress >= 99.f) progress.Progress = 100.f;
        if (progress.isCompeleted()) ShowGoalComplete(*record);
    }
    Player::SavePlayer();
}

}  // namespace game
