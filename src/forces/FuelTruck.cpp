#include "forces/FuelTruck.h"

#include "core/DamageCalculator.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/Health.h"

namespace game {

namespace {

int32_t FireDamage(const Entity& e) {
    const EntityForceData* kind = e._EntityForceData.Get();
    return kind ? kind->FireDamageAmount() : 0;
}

}  // namespace

void FuelTruck::ReachedLastPoint() {
    MovableForce::ReachedLastPoint();
    // The friend may be gone already (the others went idle): nothing left to ram.
    Entity* target = Target();
    if (!target || !target->health.Get()) return;
    target->health->TakeDamage(FireDamage(*this), this);
    if (Health* own = health.Get()) own->onDie.Raise();
    hasDamagedTarget = true;
}

void FuelTruck::Die() {
    // The death lets go of the target.
    Ref<Entity> target(Target());
    MovableForce::Die();
    if (!DiedInThisCall() || hasDamagedTarget) return;
    AudioManager::PlaySFX(FuelTRuckEXP, 1.f, 1.f, 1.f, false);
    if (EntityManager* registry = GetForceManager()) registry->RemoveEntity(this, false);
    const Vec3 at = transform().Position();
    if (Entity* t = target.Get(); t && t->health.Get() && math::Distance(t->transform().Position(), at) < kNearTarget)
        t->health->TakeDamage(FireDamage(*this), this);
    const ExplosionDTO blast(at, DamagableLayer, DamageArea, FalloffDamageArea, DamageAmount, ExplosionMultiplier,
                             MaxExplosionPower);
    DamageCalculator::PerformExplosion(this, blast);
}

void FuelTruck::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("FuelTRuckEXP", FuelTRuckEXP);
    f("hasDamagedTarget", hasDamagedTarget);
    f("DamagableLayer", DamagableLayer);
    f("DamageArea", DamageArea);
    f("DamageAmount", DamageAmount);
    f("FalloffDamageArea", FalloffDamageArea);
    f("ExplosionMultiplier", ExplosionMultiplier);
    f("MaxExplosionPower", MaxExplosionPower);
}

}  // namespace game
