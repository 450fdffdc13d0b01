#pragma once
// Releases the level's waves of hidden enemy units once the battle starts, knows the level's
// whole enemy roster, and scales enemy hit points to the player's progress (difficulty).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "core/BattleEvents.h"
#include "forces/ForceWave.h"

namespace game {

class Entity;
class LevelData;

class ForceFactory : public LevelRoster {
public:
    static inline Ref<ForceFactory> Instance;

    bool isParallel = false;  // TimeBased waves count their time from their own start
    bool HasCustomStartingMessage = false;
    std::string CustomStartingMessage;
    std::vector<ForceWave> ForceWaves;

    bool LevelIsTraining() const { return LevelIsTraining_; }
    bool LevelHasWater() const { return LevelHasWater_; }
    bool LevelHasDynamicFriends() const;
    const std::vector<Ref<Entity>>& AllEnemiesInLevel() const { return AllEnemiesInLevel_; }

    int32_t currentWaveIndex = 0;  // next wave to start
    bool spawning = false;         // a wave waits for its trigger or is being released
    // Released must-kill units and carried soldiers that have not died, over all waves.
    int32_t RemainingEntitiesInAllEnemiesDiedWave = 0;

    std::vector<Ref<Entity>> GetAllEnemiesInFactoryShouldKillThem() const override;
    // The first roster unit of each run-time class, classes in order of first appearance.
    std::vector<Ref<Entity>> GetAllEnemiesDistinc() const;
    void AddEntityToReamingEntities(Entity* entity);
    void AddEnemylInLevel(Entity* entity);
    void SetEnemyHealthForCurrentLevel(Entity* entity);

    // Every enemy unit the waves bring, carried soldiers and paratroopers included, in order.
    static void CollectRoster(const std::vector<ForceWave>& waves, std::vector<Entity*>& out);

    void OnGameStarted();
    void TryStartNextWave();
    // Units of the wave whose object still exists (released or not).
    int32_t GetAliveEnemiesCount(const ForceWave& wave) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "ForceFactory"; }
    void Reflect(Fields& f) override;

private:
    // Waves are passed by index: the list is fixed once the battle runs.
    Routine StartAfterDelay(float delay);
    Routine HandleTimeBasedWave(int wave);
    Routine HandleAllEnemiesDiedWave(int wave);
    Routine HandleASpeceficEnemyDie(int wave);
    Routine CheckPrevWaveEnemiesDied(int wave, int preWave);
    Routine CheckAllEnemiesDied(int wave);
    Routine SpawnWave(int wave);
    void CountedUnitDied();
    bool TargetForceDead(const ForceWave& wave) const;

    std::vector<Ref<Entity>> AllEnemiesInLevel_;
    bool LevelIsTraining_ = false;
    bool LevelHasWater_ = false;
};

}  // namespace game
