#pragma once
// The battle's registry of entities: friends, enemies and neutral elements, the kills, the
// objective percentage and the protected friend's health. It decides the win (no must-kill
// enemy left) and the loss by the protected friend's death, and answers the nearest-target
// queries of units and supports.

#include <cstdint>
#include <string_view>
#include <vector>

#include "Common.h"
#include "core/KilledEnemyData.h"

namespace game {

class Entity;

class EntityManager : public Component {
public:
    static inline Ref<EntityManager> Instance;

    const std::vector<Ref<Entity>>& Friends() const { return Friends_; }
    const std::vector<Ref<Entity>>& Enemies() const { return Enemies_; }
    const std::vector<Ref<Entity>>& EnemiesShouldKill() const { return EnemiesShouldKill_; }
    const std::vector<Ref<Entity>>& GameElements() const { return GameElements_; }
    const std::vector<KilledEnemyData>& KilledEnemies() const { return KilledEnemies_; }
    Entity* MainObjectiveFriend() const { return MainObjectiveFriend_.Get(); }
    float FriendHealthPercentage() const { return FriendHealthPercentage_; }
    int32_t ObjectivePercentage() const { return ObjectivePercentage_; }
    int32_t totalEnemiesToKillCount() const { return totalEnemiesToKillCount_; }

    Event<float, float> onFriendDamage;  // (remaining, damage); a heal passes a negative damage
    Event<int32_t> onEnemyDie;           // objective percentage after the death

    void AddEntity(Entity* entity);
    void RemoveEntity(Entity* entity, bool isKilled);

    // Nearest to the protected friend; none without one.
    Entity* GetNearestEnemyForce() const;
    // Nearest enemy vehicle to the protected friend (or to (1, 1, 1) without one).
    Entity* GetNearestEnemyForceVehicle() const;
    Entity* GetNearestFriendForce(Vec3 EnemyForcePosition) const;

    void FriendDamage(float health, float damageAmount);
    void HealFriend(int32_t health);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "EntityManager"; }

private:
    void EnemyDie();
    void FriendDie();
    void OnBattleEnd(GameResult result);
    Routine DropListenersAtEndOfFrame();
    static bool Contains(const std::vector<Ref<Entity>>& list, const Entity* e);
    static void Erase(std::vector<Ref<Entity>>& list, const Entity* e);
    Entity* Nearest(Vec3 from, bool vehiclesOnly) const;

    std::vector<Ref<Entity>> Friends_;
    Ref<Entity> MainObjectiveFriend_;
    std::vector<Ref<Entity>> Enemies_;
    std::vector<Ref<Entity>> EnemiesShouldKill_;
    std::vector<Ref<Entity>> GameElements_;
    std::vector<KilledEnemyData> KilledEnemies_;
    float FriendHealthPercentage_ = 100.f;
    int32_t ObjectivePercentage_ = 0;
    int32_t totalEnemiesToKillCount_ = 0;
};

}  // namespace game
