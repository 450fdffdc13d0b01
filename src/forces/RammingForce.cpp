/*
 * Ends a unit in one of two ways. On arrival ReachedLastPoint rams a target that still has health
 * and raises the unit's own onDie; Die, unless hasDamagedTarget is already set, blows the unit up
 * where it stands and deals area damage.
 */
#include "forces/RammingForce.h"

#include "core/DamageCalculator.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/Health.h"

namespace game {

int32_t RammingForce::FireDamage() const {
    const EntityForceData* kind = entityForceData.Get();
    return kind ? kind->FireDamageAmount() : 0;
}

void RammingForce::ReachedLastPoint() {
    MovableForce::ReachedLastPoint();
    // The friend may be gone already (the others went idle): nothing left to ram.
    Entity* target = Target();
    if (!target || !target->health.Get()) return;
    Ram(*target);
    if (Health* own = health.Get()) own->onDie.Raise();
    AfterRam();
    hasDamagedTarget = true;
}

void RammingForce::Die() {
    // The death lets go of the target.
    Ref<Entity> target(Target());
    MovableForce::Die();
    // A repeated Die must not explode twice.
    if (!DiedInThisCall() || hasDamagedTarget) return;
    const Vec3 at = transform().Position();
    BlowUp(at);
    if (EntityManager* registry = GetForceManager()) registry->RemoveEntity(this, false);
    // The target is hit directly only when closer than kNearTarget: at 5.9 units it takes
    // FireDamage, at 6 nothing from this line. The explosion below is separate and uses
    // DamageAmount.
    if (Entity* t = target.Get(); t && t->health.Get() && math::Distance(t->transform().Position(), at) < kNearTarget)
        t->health->TakeDamage(FireDamage(), this);
    const ExplosionDTO explosion(at, DamagableLayer, blast.damageArea, blast.falloffDamageArea, DamageAmount,
                                 blast.explosionMultiplier, blast.maxExplosionPower);
    DamageCalculator::PerformExplosion(this, explosion);
}

void RammingForce::ReflectRam(Fields& f) {
    f("hasDamagedTarget", hasDamagedTarget);
    f("DamagableLayer", DamagableLayer);
    f("DamageAmount", DamageAmount);
    blast.ReflectFlat(f);
}

}  // namespace game
