#include "core/DamageCalculator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/BattleEvents.h"
#include "core/Entity.h"
#include "core/ExplosionPushHost.h"
#include "core/Health.h"
#include "core/IDamager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "profile/Player.h"

namespace game {

namespace {

// Query and report buffers, one set per nesting level: a death inside an explosion may set
// off another one (a fuel truck, a barrel) before the first has finished its shapes.
struct Scratch {
    std::vector<engine::Collider*> shapes;
    std::vector<Entity*> killed;
};

class ScratchLease {
public:
    ScratchLease() {
        if (depth_ == levels_.size()) {
            levels_.push_back(std::make_unique<Scratch>());
            levels_.back()->shapes.reserve(64);
            levels_.back()->killed.reserve(16);
        }
        scratch_ = levels_[depth_++].get();
    }
    ~ScratchLease() { --depth_; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() const { return *scratch_; }
    Scratch* operator->() const { return scratch_; }

private:
    static inline std::vector<std::unique_ptr<Scratch>> levels_;
    static inline size_t depth_ = 0;
    Scratch* scratch_;
};

// The health a blast shape hurts: its parent's when the parent has one (a unit's child
// colliders), else its own object's.
Health* HealthOfShape(const engine::Collider& shape) {
    const GameObject* go = shape.gameObject();
    if (const Transform* parent = go->transform().Parent())
        if (Health* h = parent->gameObject()->GetComponent<Health>()) return h;
    return go->GetComponent<Health>();
}

bool HasForceData(const Entity& e) {
    return static_cast<bool>(e.entityForceData);
}

}  // namespace

int32_t DamageCalculator::TruncateDamage(float damage) {
    if (!(damage == damage)) return 0;
    if (damage >= 2147483647.f) return INT32_MAX;
    if (damage <= -2147483648.f) return INT32_MIN;
    return static_cast<int32_t>(damage);
}

float DamageCalculator::ExtraConditionDamage(EntityTechnicalType technicalType,
                                             const WeaponExtraCondition* weaponExtraCondition) {
    if (!weaponExtraCondition) return 0.f;
    const auto it = weaponExtraCondition->find(technicalType);
    return it != weaponExtraCondition->end() && it->second != 0.f ? it->second : 0.f;
}

float DamageCalculator::CalcuateDamage(const ExplosionDTO& DTO, const Vec3& HitPoint, EntityTechnicalType technicalType,
                                       bool isDirectHit) {
    float damage = DTO.DamageAmount;
    if (!isDirectHit) {
        const float d = glm::distance(HitPoint, DTO.HitPoint);
        if (d < DTO.DamageAreaFalloff) return DTO.DamageAmount;
        // Measured from the centre, not from the inner radius: 1 there, 0.1 at the rim. A blast
        // of no radius counts everything but its centre as at the rim.
        const float t = DTO.DamageArea > 0.f ? std::clamp(d / DTO.DamageArea, 0.f, 1.f) : (d > 0.f ? 1.f : 0.f);
        const float a = std::pow(t, 1.15f);
        damage = DTO.DamageAmount * (1.f - 0.9f * a);
    }
    if (technicalType != EntityTechnicalType::None && DTO.weaponExtraCondition)
        damage += ExtraConditionDamage(technicalType, DTO.weaponExtraCondition);
    return damage;
}

WeaponType DamageCalculator::KillWeaponType(const IDamager* damager) {
    return damager ? damager->DamagerWeaponType() : WeaponType::None;
}

bool DamageCalculator::CanDamage(const IDamager* damager, const Entity& entity) {
    return !(entity.weaponFilter == WeaponFilter::NoGun && KillWeaponType(damager) == WeaponType::Gun);
}

DamageInfo DamageCalculator::PerformExplosion(IDamager* damager, const ExplosionDTO& DTO, GameObject* HitObject,
                                              GameObject* IgoneSelf) {
    // A kill saves the profile from several listeners (goals, records, the result screen):
    // one write for the whole blast.
    Player::SaveBatch saveOnce;
    DamageInfo info;
    if (HitObject && !engine::IsAlive(HitObject)) HitObject = nullptr;

    // Direct hit: only the struck object's own health (content keeps a unit's main collider
    // on the object that carries its Health).
    if (HitObject) {
        Health* health = HitObject->GetComponent<Health>();
        Entity* entity = health && !health->isDead ? health->GetComponent<Entity>() : nullptr;
        if (entity && entity->Type != EntityType::Freind && CanDamage(damager, *entity)) {
            const float damage = CalcuateDamage(DTO, HitObject->transform().Position(), entity->TechnicalType, true);
            if (health->TakeDamage(TruncateDamage(damage), damager) && HasForceData(*entity))
                info.KilledEnemies.push_back(entity);
            info.DamagedEnemies.push_back(entity);
            info.Resault = DamageResault::DirectHit;
        }
    }

    ScratchLease scratch;
    std::vector<engine::Collider*>& shapes = scratch->shapes;
    engine::Physics::OverlapSphere(DTO.HitPoint, DTO.DamageArea, DTO.DamagableLayer, shapes);

    // Splash. An empty sphere still reports the direct hit and its kill below.
    for (size_t i = 0; i < shapes.size(); ++i) {
        const engine::Collider* shape = shapes[i];
        if (!shape) continue;
        GameObject* go = shape->gameObject();
        // An earlier victim's death may have switched this one off.
        if (!go->activeInHierarchy() || go == IgoneSelf || go == HitObject) continue;
        Health* health = HealthOfShape(*shape);
        Entity* entity = health ? health->GetComponent<Entity>() : nullptr;
        if (!entity || info.DamagedEnemies.Contains(entity) || entity->Type == EntityType::Freind ||
            !CanDamage(damager, *entity))
            continue;
        const float damage = CalcuateDamage(DTO, go->transform().Position(), entity->TechnicalType, false);
        if (health->isDead) continue;
        if (health->TakeDamage(TruncateDamage(damage), damager) && HasForceData(*entity))
            info.KilledEnemies.push_back(entity);
        info.DamagedEnemies.push_back(entity);
        if (info.Resault != DamageResault::DirectHit) info.Resault = DamageResault::Hit;
    }

    if (!info.KilledEnemies.empty()) {
        const WeaponType weapon = KillWeaponType(damager);
        KillTally* goals = KillTally::Current.Get();
        if (weapon != WeaponType::None && goals) {
            std::vector<Entity*>& killed = scratch->killed;
            killed.clear();
            for (const Ref<Entity>& e : info.KilledEnemies)
                if (Entity* k = e.Get()) killed.push_back(k);
            goals->OnEnemyDead(killed, weapon);
        }
    }

    // Nothing in the sphere: nothing to push either.
    if (!shapes.empty()) ExplosionPushHost::Get()->Queue(DTO);
    return info;
}

}  // namespace game
