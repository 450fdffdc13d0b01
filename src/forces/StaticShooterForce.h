#pragma once
// A unit that stands still and fires bursts once told to (ReachedLastPoint): the first burst
// after `RestDuration` seconds, then as a moving shooter does.

#include <string_view>
#include <vector>

#include "forces/Force.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class StaticShooterForce : public Force {
public:
    Event<> onStartFiring;
    Event<> onStopFiring;
    bool hasStartedFiring = false;
    int32_t FireDamageAmount = 5;
    float FireRate = 0.1f;
    float ShootCount = 3.f;
    int32_t CurrentShootCount = 0;
    float RestDuration = 3.f;
    Ref<engine::ParticleSystem> MuzzleFlash;
    bool isShootSoundLoop = false;
    std::vector<AudioClipRef> ShootSounds;
    float ShootShoundVolume = 0.4f;
    Ref<GameObject> BulletRaySpawnPoint;  // the muzzle
    float YRotationOffset = 0.f;
    float RotationSpeedOnLookTarget = 2.f;  // share of the turn per second

    void Start() override;
    void ReachedLastPoint() override;
    void InitializeData() override;
    void Idle() override;
    void Die() override;

    virtual void RotateToTarget();
    virtual void LookToTarget(Entity* target);
    virtual void InitialFiring();
    virtual void StartFiring();
    virtual void StopFiring();
    virtual void RestFiring();
    virtual void Fire();

    std::string_view ClassName() const override { return "StaticShooterForce"; }
    void Reflect(Fields& f) override;

private:
    void LeaveTick();
    bool aimingOnTick_ = false;
};

}  // namespace game
