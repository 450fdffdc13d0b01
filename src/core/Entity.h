#pragma once
// Base of everything that can be targeted: units, stationary targets, props, missiles. An
// entity registers with the battle's EntityManager when it becomes active and leaves it when
// it dies.

#include <string>
#include <string_view>

#include "Common.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneEvent.h"

namespace game {

class EntityForceData;
class EntityManager;
class Health;
class HealthUi;

class Entity : public Component {
public:
    EntityType Type = EntityType::Freind;
    bool isMainObjective = false;  // the friend to protect; its death loses the battle
    EntityTechnicalType TechnicalType = EntityTechnicalType::None;
    WeaponFilter weaponFilter = WeaponFilter::None;
    Ref<EntityForceData> entityForceData;  // props may have none
    std::string OnDieMessage;
    engine::SceneEventList OnDieCustomEvent;
    Event<> onIdle;      // stop whatever the entity is doing
    Ref<Health> health;  // on the same object, found when the entity is created

    // Counts towards the win and the objective percentage.
    virtual bool isNecessaryToKill() const { return _isNecessaryToKill; }
    virtual void SetIsNecessaryToKill(bool v) { _isNecessaryToKill = v; }

    void Awake() override;
    void OnEnable() override;

    virtual void InitializeData() {}
    virtual void InitialFromFactory() {}
    virtual void Idle() {}
    // After every damage, with the new health and the damage taken.
    virtual void Damage(float Health, float DamageAmount) {
        (void)Health;
        (void)DamageAmount;
    }
    virtual void Die() = 0;

    // The battle's registry: EntityManager::Instance, else the one found in the scene.
    EntityManager* GetForceManager() const;
    // Health bars are tinted by side.
    static Color HealthBarColor(EntityType side);

protected:
    // Puts a copy of the loaded health-bar template above the entity, tinted by side and fed by
    // its health; returns the copy and sets `ui`. None when the load failed or the entity died
    // (or is going) meanwhile.
    GameObject* AttachHealthBar(const engine::AssetLoad<TemplateRef>& load, const Vec3& offset, Ref<HealthUi>& ui);

public:
    void Reflect(Fields& f) override;

protected:
    bool _isNecessaryToKill = true;

private:
    void RemoveOnDeath();
    void DeathNotice();
    bool idleSubscribed_ = false;
};

}  // namespace game
