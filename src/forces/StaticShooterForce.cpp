/*
 * Makes a unit aim and fire in place through events it raises on itself: the start event leads to
 * InitialFiring, the stop event to StopFiring. Start adds both handlers, so it has to run before
 * ReachedLastPoint raises the first of them. Turning to the target is separate from shooting and
 * runs from the shared Ticker until Idle or Die takes it off.
 */
#include "forces/StaticShooterForce.h"

#include "core/EntityForceData.h"
#include "core/Health.h"
#include "core/Ticker.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "forces/FireEffects.h"

namespace game {

void StaticShooterForce::Start() {
    Force::Start();
    onStartFiring.Add(this, &StaticShooterForce::InitialFiring);
    onStopFiring.Add(this, &StaticShooterForce::StopFiring);
    SetShotVolume();
}

void StaticShooterForce::InitializeData() {
    Force::InitializeData();
    const EntityForceData* kind = entityForceData.Get();
    if (!kind) return;
    ReadFireFigures(*kind);
    YRotationOffset = kind->YRotationOffset();
    RotationSpeedOnLookTarget = kind->RotationSpeedOnLookTarget();
}

void StaticShooterForce::ReachedLastPoint() {
    // InitialFiring sets hasStartedFiring, so arriving twice does not begin twice.
    if (!hasStartedFiring) onStartFiring.Raise();
    // The flag keeps RotateToTarget from being added to the ticker a second time.
    if (LevelHasDynamicFriends() && !aimingOnTick_)
        if (Ticker* ticker = Ticker::Instance.Get()) {
            ticker->OnTickAction.Add(this, &StaticShooterForce::RotateToTarget);
            aimingOnTick_ = true;
        }
}

void StaticShooterForce::InitialFiring() {
    hasStartedFiring = true;
    CurrentState = ForceState::Attacking;
    fire::ShowMuzzleFlash(MuzzleFlash.Get());
    RestFiring();
}

void StaticShooterForce::Fire() {
    CountShot();
    if (Entity* target = Target(); target && target->health) target->health->TakeDamage(FireDamageAmount, nullptr);
    if (!isShootSoundLoop) fire::PlayShotSound(ShootSounds, ShootShoundVolume);
    if (engine::ParticleSystem* flash = MuzzleFlash.Get()) flash->Play();
    // Asked for again, since the damage above may have changed what Target() returns.
    if (Entity* target = Target()) {
        const GameObject* muzzle = BulletRaySpawnPoint.Get();
        fire::SpawnTracer(muzzle ? muzzle->transform().Position() : transform().Position(),
                          target->transform().Position());
    }
}

void StaticShooterForce::RotateToTarget() {
    if (CurrentState == ForceState::Idle || !hasStartedFiring) return;
    if (Entity* target = Target()) LookToTarget(target);
}

void StaticShooterForce::LookToTarget(Entity* target) {
    if (!target) return;
    Vec3 direction = target->transform().Position() - transform().Position();
    direction.y = 0.f;
    // With the height removed, a target straight above or below leaves almost no direction to turn
    // to, so the rotation stays.
    if (direction.x * direction.x + direction.z * direction.z <= 0.001f) return;
    const Quat wanted = math::LookRotation(direction) * math::AngleAxis(YRotationOffset, math::Up);
    // Covers a share of the remaining turn: speed 2 at 0.02 s per frame gives 4 percent, so
    // turning slows as it closes in.
    transform().SetRotation(math::Slerp(transform().Rotation(), wanted, RotationSpeedOnLookTarget * Time::deltaTime));
}

void StaticShooterForce::Idle() {
    Force::Idle();
    onStopFiring.Raise();
    LeaveTick();
}

void StaticShooterForce::Die() {
    Force::Die();
    LeaveTick();
}

void StaticShooterForce::LeaveTick() {
    if (aimingOnTick_)
        if (Ticker* ticker = Ticker::Instance.Get())
            ticker->OnTickAction.Remove(this, &StaticShooterForce::RotateToTarget);
    // Cleared even when the ticker is gone, so a later ReachedLastPoint can add the handler again.
    aimingOnTick_ = false;
}

void StaticShooterForce::Reflect(Fields& f) {
    Force::Reflect(f);
    ReflectShot(f);
    f("BulletRaySpawnPoint", BulletRaySpawnPoint);
}

}  // namespace game
