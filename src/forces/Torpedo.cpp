#include "forces/Torpedo.h"

#include "core/DamageCalculator.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "engine/assets/Instantiate.h"

namespace game {

void Torpedo::ReachedLastPoint() {
    MovableForce::ReachedLastPoint();
    // The friend may be gone already (the others went idle): nothing left to sink.
    Entity* target = Target();
    if (!target || !target->health.Get()) return;
    target->health->onDie.Raise();
    if (Health* own = health.Get()) own->onDie.Raise();
    AudioManager::PlaySFX(EXP_SFX, 1.f, 1.f, 1.f, false);
    if (EXP_VFX) engine::Instantiate(EXP_VFX, transform().Position(), math::Identity());
    hasDamagedTarget = true;
}

void Torpedo::Die() {
    // The death lets go of the target.
    Ref<Entity> target(Target());
    MovableForce::Die();
    if (!DiedInThisCall() || hasDamagedTarget) return;
    const Vec3 at = transform().Position();
    if (EXP_VFX) engine::Instantiate(EXP_VFX, at, math::Identity());
    if (EntityManager* registry = GetForceManager()) registry->RemoveEntity(this, false);
    if (Entity* t = target.Get(); t && t->health.Get() && math::Distance(t->transform().Position(), at) < kNearTarget) {
        const EntityForceData* kind = _EntityForceData.Get();
        t->health->TakeDamage(kind ? kind->FireDamageAmount() : 0, this);
    }
    const ExplosionDTO blast(at, DamagableLayer, DamageArea, FalloffDamageArea, DamageAmount, ExplosionMultiplier,
                             MaxExplosionPower);
    DamageCalculator::PerformExplosion(this, blast);
}

void Torpedo::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("EXP_SFX", EXP_SFX);
    f("EXP_VFX", EXP_VFX);
    f("hasDamagedTarget", hasDamagedTarget);
    f("DamagableLayer", DamagableLayer);
    f("DamageArea", DamageArea);
    f("DamageAmount", DamageAmount);
    f("FalloffDamageArea", FalloffDamageArea);
    f("ExplosionMultiplier", ExplosionMultiplier);
    f("MaxExplosionPower", MaxExplosionPower);
}

}  // namespace game
