/*
 * Turns the death of a prop into one delayed explosion that throws debris and deals area damage.
 * Die only starts the Explode routine, which calls the subclass hooks BeforeBlast, PooledBlast and
 * DestroyDelay at fixed points. The drone's bonuses are applied in Start, so they are already in
 * the figures when the blast is built.
 */
#include "forces/ExplosiveProp.h"

#include <vector>

#include "core/DamageCalculator.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/Drone.h"

namespace game {

ExplosiveProp::ExplosiveProp() {
    Type = EntityType::GameElement;
    _isNecessaryToKill = false;
}

void ExplosiveProp::Start() {
    GetDataFromDrone();
}

// Changes the fields in place, so a second call would add the bonus again: 100 damage with 20
// extra becomes 120, then 140. Without a drone the stored figures stand.
void ExplosiveProp::GetDataFromDrone() {
    const Drone* drone = Drone::instance.Get();
    if (!drone) return;
    DamageAmount += drone->EnvironmentEsplosiveExtraDamage;
    blast.damageArea *= drone->EnvironmentEsplosiveExtraRadiusMultiplier;
}

void ExplosiveProp::Die() {
    // exploding_ covers the time until the end of the frame, when isDied is still false; further
    // hits in it start no second blast.
    if (isDied || exploding_) return;
    exploding_ = true;
    StartRoutine(Explode());
}

Routine ExplosiveProp::Explode() {
    co_await EndOfFrame();
    // From here PendingBlast reports nothing, as the blast is no longer pending but under way.
    isDied = true;
    const Vec3 position = transform().Position();
    BeforeBlast();
    if (ExplodeAudio) AudioManager::PlaySFX(ExplodeAudio, 0.6f, 1.f, 1.f, false);
    PooledBlast();
    ObjectPoolingManager::Show("impact_2", position + math::Up * 0.1f, true);
    if (ExplodedPrefab)
        if (GameObject* debris = engine::Instantiate(ExplodedPrefab, position, transform().Rotation())) {
            std::vector<engine::Rigidbody*> bodies;
            debris->GetComponentsInChildren(bodies);
            // Force, radius and lift are drawn anew for each body, so the debris scatters
            // unevenly.
            for (engine::Rigidbody* body : bodies)
                body->AddExplosionForce(Random::Range(ExplosionForceRange.x, ExplosionForceRange.y), position,
                                        Random::Range(ExplosionRadius.x, ExplosionRadius.y),
                                        Random::Range(UpwardsModifier.x, UpwardsModifier.y),
                                        engine::ForceMode::Impulse);
        }
    const ExplosionDTO explosion(position, DamagableLayer, blast.damageArea, blast.falloffDamageArea,
                                 float(DamageAmount), blast.explosionMultiplier, blast.maxExplosionPower, nullptr);
    DamageCalculator::PerformExplosion(this, explosion, nullptr, gameObject());
    Destroy(gameObject(), DestroyDelay());
}

void ExplosiveProp::Reflect(Fields& f) {
    Entity::Reflect(f);
    f("ExplodedPrefab", ExplodedPrefab);
    f("ExplodeAudio", ExplodeAudio);
    f("DamageAmount", DamageAmount);
    f("DamageArea", blast.damageArea);
    f("ExplosionMultiplier", blast.explosionMultiplier);
    f("MaxExplosionPower", blast.maxExplosionPower);
    f("DamagableLayer", DamagableLayer);
    f("ExplosionForceRange", ExplosionForceRange);
    f("ExplosionRadius", ExplosionRadius);
    f("UpwardsModifier", UpwardsModifier);
}

}  // namespace game
