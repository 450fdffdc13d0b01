/*
 * Turns a missile rack towards its target, waits, then launches missiles from its launch points in
 * turn. Start aims the rack and starts the delay, after which onStartFiring is raised. Each Fire
 * call creates at most one missile and gives it the target's current position and a link back to
 * the battery. The missile uses that link to call TakeDamage on contact, which hurts the battery's
 * target and not the battery.
 */
#include "forces/MissleLuncher.h"

#include <cmath>

#include "core/Health.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "forces/FireEffects.h"
#include "forces/MissleLucnerMissle.h"

namespace game {

void MissleLuncher::Start() {
    StaticShooterForce::Start();
    Entity* target = Target();
    // Without a target there is no warning, no start event and no delayed opening of fire.
    if (!target) return;
    for (const Ref<GameObject>& q : quads)
        if (GameObject* go = q.Get()) go->SetActive(true);
    if (GameObject* rack = Turret.Get()) {
        Transform* turret = &rack->transform();
        const Vec3 direction = target->transform().Position() - turret->Position();
        // A zero-length direction cannot be normalized.
        if (glm::length(direction) > 0.0001f) {
            // Only the yaw follows the target; the pitch is fixed, so a difference in height does
            // not change the rack's tilt.
            const float yaw = math::EulerAngles(math::LookRotation(glm::normalize(direction))).y;
            engine::Tween::Rotate(*turret, math::Euler(kTurretPitch, yaw, 0.f), kTurretRaiseSeconds).SetId(this);
        }
    }
    if (engine::Animator* a = anim.Get()) a->SetTrigger("play");
    if (warning) AudioManager::PlaySFX(warning, 1.f, 1.f, 1.f, false);
    if (startEvent) startEvent.Invoke();
    StartRoutine(OpenFireAfter(TurretRotateDiuration));
}

Routine MissleLuncher::OpenFireAfter(float seconds) {
    co_await Wait(seconds);
    // The battery may have been destroyed during the wait.
    if (!health || !health->isDead) onStartFiring.Raise();
}

void MissleLuncher::StartFiring() {
    // Its own missiles leave through the rack's box.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    fire::ShowMuzzleFlash(MuzzleFlash.Get());
    StaticShooterForce::StartFiring();
}

void MissleLuncher::Fire() {
    if (health && health->isDead) return;
    Entity* target = Target();
    if (!target) {
        onStopFiring.Raise();
        return;
    }
    AudioManager::PlaySFX(ShootSounds, ShootShoundVolume, 0.8f, 1.1f, false);
    Transform* tube = nullptr;
    if (!LunchPoints.empty()) {
        // The index is also a content field, so it can be out of range; it then starts again at 0.
        if (currentLunchPoint < 0 || size_t(currentLunchPoint) >= LunchPoints.size()) currentLunchPoint = 0;
        // An empty slot leaves tube null, and the missile starts from the battery's own position.
        if (GameObject* g = LunchPoints[size_t(currentLunchPoint)].Get()) tube = &g->transform();
        // With three launch points the order is 0, 1, 2, 0. The index moves on past empty slots
        // too.
        currentLunchPoint = (size_t(currentLunchPoint) + 1 >= LunchPoints.size()) ? 0 : currentLunchPoint + 1;
    }
    const Vec3 position = tube ? tube->Position() : transform().Position();
    const Quat rotation = tube ? tube->Rotation() : transform().Rotation();
    if (engine::ParticleSystem* flash = MuzzleFlash.Get()) {
        flash->transform().SetPosition(position);
        flash->Play();
    }
    if (!MisslePrefab) return;
    GameObject* go = engine::Instantiate(MisslePrefab, position, rotation);
    if (!go) return;
    if (auto* missile = go->GetComponent<MissleLucnerMissle>()) {
        // Passing the position and not the transform selects the fixed-point Init, so the missile
        // does not follow a target that moves away.
        missile->Init(target->transform().Position());
        // Needed for the contact damage; without the link the missile skips TakeDamage.
        missile->luncher = this;
    }
}

void MissleLuncher::TakeDamage() {
    // Dead, the battery is idle and aims at nobody.
    if (health && health->isDead) return;
    if (Entity* target = Target(); target && target->health) target->health->TakeDamage(kContactDamage, nullptr);
}

void MissleLuncher::Die() {
    StaticShooterForce::Die();
    if (!DiedInThisCall()) return;
    Transform* parent = transform().Parent();
    // Destroying the parent also removes whatever else hangs under it.
    Destroy(parent ? parent->gameObject() : gameObject());
}

void MissleLuncher::Reflect(Fields& f) {
    StaticShooterForce::Reflect(f);
    f("Turret", Turret);
    f("LunchPoints", LunchPoints);
    f("currentLunchPoint", currentLunchPoint);
    f("MisslePrefab", MisslePrefab);
    f("TurretRotateDiuration", TurretRotateDiuration);
    f("anim", anim);
    f("warning", warning);
    f("startEvent", startEvent);
    f("quads", quads);
}

}  // namespace game
