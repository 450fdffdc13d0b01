/*
 * Keeps the battle's lists of friends, enemies and props, and decides from deaths when the battle
 * is won or lost. Entities enter through AddEntity, which also hooks the manager to the health of
 * enemies and of the protected friend, and leave through RemoveEntity. The death handlers rely on
 * that removal having happened already: EnemyDie tests what is left to kill, and FriendDie tests
 * whether the protected friend is gone. Both report through BattleFlow, whose end in turn drops
 * the manager's own listeners.
 */
#include "core/EntityManager.h"

#include <algorithm>
#include <cmath>

#include "core/BattleEvents.h"
#include "core/Entity.h"
#include "core/Health.h"
#include "core/IVehicle.h"

namespace game {

void EntityManager::Awake() {
    Instance = this;
}

void EntityManager::Start() {
    if (LevelRoster* factory = LevelRoster::Current.Get())
        EnemiesShouldKill_ = factory->GetAllEnemiesInFactoryShouldKillThem();
    // Fixed here as the divisor for the percentage, since the list itself shrinks with each kill.
    // It stays 0 without a roster.
    totalEnemiesToKillCount_ = int32_t(EnemiesShouldKill_.size());
    if (BattleFlow* gm = BattleFlow::Current.Get()) gm->OnEnd.Add(this, &EntityManager::OnBattleEnd);
}

void EntityManager::OnDestroy() {
    // Another manager may have taken Instance since, and must keep it.
    if (Instance.Get() == this) Instance = nullptr;
}

bool EntityManager::Contains(const std::vector<Ref<Entity>>& list, const Entity* e) {
    return std::any_of(list.begin(), list.end(), [e](const Ref<Entity>& r) { return r.Get() == e; });
}

// Keeps the order of the rest, which Nearest uses to settle ties.
void EntityManager::Erase(std::vector<Ref<Entity>>& list, const Entity* e) {
    auto it = std::find_if(list.begin(), list.end(), [e](const Ref<Entity>& r) { return r.Get() == e; });
    if (it != list.end()) list.erase(it);
}

void EntityManager::AddEntity(Entity* entity) {
    if (!entity) return;
    switch (entity->Type) {
        case EntityType::Freind:
            // An entity activated twice is still one friend.
            if (Contains(Friends_, entity)) return;
            Friends_.push_back(entity);
            // A later main objective replaces an earlier one. One without health is listed as a
            // friend but never becomes the protected one.
            if (entity->isMainObjective && entity->health) {
                MainObjectiveFriend_ = entity;
                entity->health->onDamage.Add(this, &EntityManager::FriendDamage);
                entity->health->onDie.Add(this, &EntityManager::FriendDie);
            }
            break;
        case EntityType::Enemy:
            if (Contains(Enemies_, entity)) return;
            Enemies_.push_back(entity);
            if (entity->health) entity->health->onDie.Add(this, &EntityManager::EnemyDie);
            break;
        case EntityType::GameElement:
            if (Contains(GameElements_, entity)) return;
            GameElements_.push_back(entity);
            break;
    }
}

// The list is chosen by the current Type, so Type must not change between AddEntity and this call.
void EntityManager::RemoveEntity(Entity* entity, bool isKilled) {
    if (!entity) return;
    switch (entity->Type) {
        case EntityType::Freind:
            Erase(Friends_, entity);
            if (MainObjectiveFriend_.Get() == entity) {
                MainObjectiveFriend_ = nullptr;
                if (entity->health) {
                    entity->health->onDamage.Remove(this, &EntityManager::FriendDamage);
                    entity->health->onDie.Remove(this, &EntityManager::FriendDie);
                }
            }
            break;
        case EntityType::Enemy:
            Erase(Enemies_, entity);
            // The death being announced still reaches EnemyDie.
            if (entity->health) entity->health->onDie.Remove(this, &EntityManager::EnemyDie);
            // Stores the force data and the flag instead of the entity, so the kill still counts
            // after the entity is destroyed.
            if (isKilled) KilledEnemies_.push_back({entity->entityForceData, entity->isNecessaryToKill()});
            if (entity->isNecessaryToKill()) Erase(EnemiesShouldKill_, entity);
            break;
        case EntityType::GameElement:
            Erase(GameElements_, entity);
            break;
    }
}

void EntityManager::EnemyDie() {
    // An entity destroyed without RemoveEntity leaves a dead reference here, which would otherwise
    // keep the list from emptying and block the win.
    std::erase_if(EnemiesShouldKill_, [](const Ref<Entity>& r) { return !r; });
    std::erase_if(Enemies_, [](const Ref<Entity>& r) { return !r; });

    BattleFlow* gm = BattleFlow::Current.Get();
    // A level with nothing that must be killed is won at the first enemy death, as the list is
    // empty from the start.
    if (EnemiesShouldKill_.empty() && gm && gm->OnEnd.HasSubscribers()) gm->OnEnd.Raise(GameResult::Win);

    if (totalEnemiesToKillCount_ <= 0) {
        ObjectivePercentage_ = 100;
    } else {
        int32_t k = 0;
        for (const KilledEnemyData& kill : KilledEnemies_)
            if (kill.isNecessaryToKill) ++k;
        // Single precision on purpose: the shown percentage is defined by it.
        const float share = float(k) / float(totalEnemiesToKillCount_) * 100.f;
        // Rounds down: 2 of 3 gives 66.67 and shows 66, so 100 appears only when the count is
        // reached. The cap is needed because kills are counted by their flag alone, even for
        // enemies that were not in the roster's list.
        ObjectivePercentage_ = std::min(int32_t(std::floor(share)), int32_t(100));
    }
    onEnemyDie.Raise(ObjectivePercentage_);
}

void EntityManager::FriendDie() {
    // RemoveEntity has cleared the reference if the protected friend died. If it is still set,
    // another entity holds that place and the battle goes on.
    if (MainObjectiveFriend_) return;
    BattleFlow* gm = BattleFlow::Current.Get();
    if (gm && gm->OnEnd.HasSubscribers()) gm->OnEnd.Raise(GameResult::LooseFriendDie);
    // Idle handlers may change the lists; walk copies.
    const std::vector<Ref<Entity>> enemies = Enemies_;
    const std::vector<Ref<Entity>> friends = Friends_;
    for (const Ref<Entity>& e : enemies)
        if (e) e->onIdle.Raise();
    for (const Ref<Entity>& f : friends)
        if (f) f->onIdle.Raise();
}

void EntityManager::FriendDamage(float health, float damageAmount) {
    (void)health;
    Entity* main = MainObjectiveFriend_.Get();
    if (!main || !main->health) return;
    // Takes HealthAmount() as it is, with no division by a maximum, so listeners receive that
    // figure and the damage.
    FriendHealthPercentage_ = main->health->HealthAmount();
    onFriendDamage.Raise(FriendHealthPercentage_, damageAmount);
}

void EntityManager::HealFriend(int32_t health) {
    Entity* main = MainObjectiveFriend_.Get();
    if (main && main->health) main->health->Heal(health);
}

// Scans all registered enemies and skips destroyed ones; returns null when none qualifies.
Entity* EntityManager::Nearest(Vec3 from, bool vehiclesOnly) const {
    Entity* best = nullptr;
    float bestDistance = 0.f;
    for (const Ref<Entity>& r : Enemies_) {
        Entity* e = r.Get();
        if (!e) continue;
        if (vehiclesOnly && !engine::ObjectCast<const IVehicle>(e)) continue;
        const float d = math::Distance(e->transform().Position(), from);
        // Strictly nearer only: a tie keeps the one registered first.
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

Entity* EntityManager::GetNearestEnemyForce() const {
    const Entity* main = MainObjectiveFriend_.Get();
    if (!main) return nullptr;  // the protected friend is gone: nothing to defend
    return Nearest(main->transform().Position(), false);
}

Entity* EntityManager::GetNearestEnemyForceVehicle() const {
    const Entity* main = MainObjectiveFriend_.Get();
    // Without a protected friend this still searches, measuring from the point (1, 1, 1), whereas
    // GetNearestEnemyForce returns null.
    return Nearest(main ? main->transform().Position() : Vec3(1.f, 1.f, 1.f), true);
}

Entity* EntityManager::GetNearestFriendForce(Vec3 EnemyForcePosition) const {
    (void)EnemyForcePosition;
    // The position plays no part: the answer is the protected friend, or null once it is gone.
    return MainObjectiveFriend_.Get();
}

void EntityManager::OnBattleEnd(GameResult result) {
    (void)result;
    StartRoutine(DropListenersAtEndOfFrame());
}

Routine EntityManager::DropListenersAtEndOfFrame() {
    // EnemyDie raises the win before onEnemyDie, so clearing at once would lose the final
    // percentage. Waiting lets listeners hear the rest of this frame.
    co_await EndOfFrame();
    onEnemyDie.Clear();
    onFriendDamage.Clear();
}

}  // namespace game
