/*
 * Ties an entity to its Health and to the battle's EntityManager. Awake subscribes the entity to
 * its health's damage and death events, and OnEnable registers it with the manager. When the
 * health reports death, the entity runs its own Die, leaves the manager as killed, and raises its
 * custom event and message. Health bars attached later listen to the same damage event.
 */
#include "core/Entity.h"

#include "core/BattleEvents.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "core/HealthUi.h"
#include "engine/assets/Instantiate.h"

namespace game {

void Entity::Awake() {
    health = GetComponent<Health>();
    if (!health) {
        Log::Error("{}: an entity needs a Health component", gameObject()->Name());
        return;
    }
    health->onDamage.Add(this, &Entity::Damage);
    health->onDie.Add(this, &Entity::Die);
    // EntityManager::FriendDie does nothing while the main friend is still set, so this removal
    // has to come first. The manager's own death handlers are added later, from OnEnable through
    // AddEntity.
    health->onDie.Add(this, &Entity::RemoveOnDeath);
    health->onDie.Add(this, &Entity::DeathNotice);
}

void Entity::OnEnable() {
    if (EntityManager* manager = GetForceManager()) manager->AddEntity(this);
    // Re-activation must not stack the subscription.
    if (!idleSubscribed_) {
        onIdle.Add(this, &Entity::Idle);
        idleSubscribed_ = true;
    }
}

EntityManager* Entity::GetForceManager() const {
    if (EntityManager* m = EntityManager::Instance.Get()) return m;
    // Covers an entity enabled before the manager's Awake has set Instance.
    return FindObjectOfType<EntityManager>();
}

GameObject* Entity::AttachHealthBar(const engine::AssetLoad<TemplateRef>& load, const Vec3& offset,
                                    Ref<HealthUi>& healthUi) {
    if (load.status != engine::LoadStatus::Succeeded || !health || health->isDead || IsDestroyPending() ||
        gameObject()->IsDestroyPending())
        return nullptr;
    GameObject* bar = engine::Instantiate(load.result, transform().Position() + offset, math::Identity(), &transform());
    if (!bar) return nullptr;
    HealthUi* ui = bar->GetComponentInChildren<HealthUi>(true);
    // Assigned before the check, so the caller's reference ends up empty when the template has no
    // HealthUi.
    healthUi = ui;
    if (!ui) {
        Log::Error("{}: the health bar template has no HealthUi", gameObject()->Name());
        return nullptr;
    }
    ui->MaxHealth = health->HealthAmount();
    health->onDamage.Add(ui, &HealthUi::DamageChange);
    ui->SliderColor = HealthBarColor(Type);
    return bar;
}

Color Entity::HealthBarColor(EntityType side) {
    switch (side) {
        case EntityType::Freind:
            return {0.f, 1.f, 0.4437966f, 1.f};
        case EntityType::Enemy:
            return {1.f, 0.f, 0.f, 1.f};
        case EntityType::GameElement:
            break;
    }
    return {0.f, 0.f, 0.f, 1.f};
}

void Entity::RemoveOnDeath() {
    // True marks a kill, which puts an enemy into the record behind the objective percentage.
    if (EntityManager* manager = GetForceManager()) manager->RemoveEntity(this, true);
}

void Entity::DeathNotice() {
    if (OnDieCustomEvent) OnDieCustomEvent.Invoke();
    if (!OnDieMessage.empty() && MessageBoard::Current) MessageBoard::Current->OnMessage.Raise(OnDieMessage, 0);
}

// The keys are the content's names and differ from some members, such as _EntityForceData. health
// is left out because Awake finds it.
void Entity::Reflect(Fields& f) {
    f("Type", Type);
    f("isMainObjective", isMainObjective);
    f("TechnicalType", TechnicalType);
    f("weaponFilter", weaponFilter);
    f("_EntityForceData", entityForceData);
    f("OnDieMessage", OnDieMessage);
    f("OnDieCustomEvent", OnDieCustomEvent);
    f("isNecessaryToKill", _isNecessaryToKill);
}

}  // namespace game
