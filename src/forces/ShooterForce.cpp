#include "forces/ShooterForce.h"

#include "core/EntityForceData.h"
#include "core/Health.h"
#include "core/Ticker.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "forces/FireEffects.h"

namespace game {

void ShooterForce::Start() {
    // Before the movement starts: a unit without a path arrives, and opens fire, at once.
    SubscribeFireCycle();
    MovableForce::Start();
    SetShotVolume();
}

void ShooterForce::SubscribeFireCycle() {
    // A second subscription would run InitialFiring twice for one raise and so schedule two
    // bursts.
    if (fireCycleSubscribed_) return;
    fireCycleSubscribed_ = true;
    // These are pointers to virtual methods, so a subclass override such as Soldier::InitialFiring
    // is what runs.
    onStartFiring.Add(this, &ShooterForce::InitialFiring);
    onStopFiring.Add(this, &ShooterForce::StopFiring);
}

void ShooterForce::InitializeData() {
    MovableForce::InitializeData();
    const EntityForceData* kind = entityForceData.Get();
    if (!kind) return;
    ReadFireFigures(*kind);
    InitialRestDuration = kind->InitialRestDuration();
}

void ShooterForce::ReachedLastPoint() {
    MovableForce::ReachedLastPoint();
    TryStartFiring();
}

// Called on arrival and again on every tick of a search. With a target it starts the cycle and
// ends the search; without one a friend subscribes to the tick and goes idle, while other types
// just return.
void ShooterForce::TryStartFiring() {
    if (hasStartedFiring) return;
    Ticker* ticker = Ticker::Instance.Get();
    if (Target()) {
        // InitialFiring sets hasStartedFiring during this raise, which makes later calls return at
        // the top.
        onStartFiring.Raise();
        if (isSearchingForTarget) {
            isSearchingForTarget = false;
            if (ticker) ticker->OnTickAction.Remove(this, &ShooterForce::TryGetTarget);
        }
    } else if (Type == EntityType::Freind && !isSearchingForTarget) {
        if (ticker) ticker->OnTickAction.Add(this, &ShooterForce::TryGetTarget);
        // Set before onIdle is raised, so a handler that comes back here cannot subscribe a second
        // time.
        isSearchingForTarget = true;
        onIdle.Raise();
    }
}

void ShooterForce::TryGetTarget() {
    Log::Info("TryGetTarget");
    GetTarget();
    TryStartFiring();
}

void ShooterForce::InitialFiring() {
    hasStartedFiring = true;
    CurrentState = ForceState::Attacking;
    fire::ShowMuzzleFlash(MuzzleFlash.Get());
    // Only the first burst waits InitialRestDuration; later ones wait RestDuration, set in
    // RestFiring.
    Invoke(&ShooterForce::StartFiring, InitialRestDuration);
    // Friends that move about: keep aiming at them while firing.
    if (LevelHasDynamicFriends() && !aimingOnTick_)
        if (Ticker* ticker = Ticker::Instance.Get()) {
            ticker->OnTickAction.Add(this, &ShooterForce::RotateToTarget);
            // StopFiring leaves this subscription in place, so the flag keeps a restarted cycle
            // from adding it twice.
            aimingOnTick_ = true;
        }
}

void ShooterForce::RotateToTarget() {
    if (CurrentState == ForceState::Idle || !hasStartedFiring) return;
    // The choice is renewed before Target() is read, so the unit turns to the current pick and not
    // to the one of the last tick.
    GetTarget();
    if (Entity* target = Target()) LookToTarget(target);
}

void ShooterForce::Fire() {
    CountShot();
    if (!isShootSoundLoop) fire::PlayShotSound(ShootSounds, ShootShoundVolume);

    engine::ParticleSystem* flash = MuzzleFlash.Get();
    if (flash) flash->Play();
    const size_t muzzles = BulletSpawnPoints.size();
    const GameObject* muzzle = nullptr;
    if (muzzles > 1) {
        ++currentBulletSpawnPointIndex;
        muzzle = BulletSpawnPoints[size_t(currentBulletSpawnPointIndex) % muzzles].Get();
        if (muzzle && flash) flash->transform().SetPosition(muzzle->transform().Position());
    } else if (muzzles == 1) {
        muzzle = BulletSpawnPoints.front().Get();
    }
    BulletSpawnPoint = muzzle ? muzzle->transform().Position() : transform().Position();

    // No target (the last one died while no other enemy was on the field) or one that left the
    // battle without dying (a transport plane flying off, which raises no death): choose again
    // rather than stay silent or fire on at nothing.
    if (Entity* aim = Target(); !aim || !aim->gameObject()->activeInHierarchy()) GetTarget();
    Entity* target = Target();
    if (!hasBullet || !target || !target->health) return;
    target->health->TakeDamage(FireDamageAmount, nullptr);
    // The hit may have ended the target, and with it this unit's aim.
    if (Entity* still = Target()) fire::SpawnTracer(BulletSpawnPoint, still->transform().Position());
}

void ShooterForce::Idle() {
    MovableForce::Idle();
    // StopFiring hangs on this event, so the raise is what cancels the timers.
    onStopFiring.Raise();
    if (aimingOnTick_)
        if (Ticker* ticker = Ticker::Instance.Get()) ticker->OnTickAction.Remove(this, &ShooterForce::RotateToTarget);
    aimingOnTick_ = false;
}

void ShooterForce::Die() {
    MovableForce::Die();
    LeaveTicks();
}

void ShooterForce::LeaveTicks() {
    // Searching and aiming are separate subscriptions, and a dying unit may hold either one.
    Ticker* ticker = Ticker::Instance.Get();
    if (isSearchingForTarget && ticker) ticker->OnTickAction.Remove(this, &ShooterForce::TryGetTarget);
    if (aimingOnTick_ && ticker) ticker->OnTickAction.Remove(this, &ShooterForce::RotateToTarget);
    aimingOnTick_ = false;
}

void ShooterForce::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    ReflectShot(f);
    f("BulletSpawnPoints", BulletSpawnPoints);
    f("hasBullet", hasBullet);
}

}  // namespace game
