/*
 * Raises the rack and plays a warning at the firing point, then adds a guided missile to the
 * ordinary shot of the base class. The missile leaves from the first muzzle, or from the launcher
 * itself if there is none.
 */
#include "forces/ScudLuncher.h"

#include "engine/assets/Instantiate.h"
#include "engine/tween/Tween.h"
#include "forces/ScudLuncher_Missle.h"

namespace game {

void ScudLuncher::ReachedFiringPoint() {
    // The turn is speed based: from level to -45 degrees at 10 degrees per second takes 4.5
    // seconds.
    if (GameObject* turret = Turret.Get())
        engine::Tween::LocalRotate(turret->transform(), Vec3(TurretAngle, 0.f, 0.f), TurretRotationSpeed)
            .SetSpeedBased()
            .SetId(this);
    AudioManager::PlaySFX(warninfSound, 1.f, 1.f, 1.f, false);
}

void ScudLuncher::Fire() {
    ShooterForceTurret::Fire();
    if (colliders.size() >= 2) {
        if (engine::BoxCollider* lowered = colliders[0].Get()) lowered->SetEnabled(false);
        if (engine::BoxCollider* raised = colliders[1].Get()) raised->SetEnabled(true);
    }
    // Read after the base shot, which may choose a new target or end the current one.
    Entity* target = Target();
    if (!target || !ScudMissle) return;
    const GameObject* muzzle = BulletSpawnPoints.empty() ? nullptr : BulletSpawnPoints.front().Get();
    const Transform& from = muzzle ? muzzle->transform() : transform();
    GameObject* copy = engine::Instantiate(ScudMissle, from.Position(), from.Rotation());
    if (!copy) return;
    if (auto* missile = copy->GetComponent<ScudLuncherMissle>()) {
        // The missile damages this entity on arrival; Init gets only its transform.
        missile->SetTarget(target);
        missile->Init(&target->transform());
    }
}

void ScudLuncher::Reflect(Fields& f) {
    ShooterForceTurret::Reflect(f);
    f("TurretAngle", TurretAngle);
    f("warninfSound", warninfSound);
    f("ScudMissle", ScudMissle);
    f("colliders", colliders);
}

}  // namespace game
