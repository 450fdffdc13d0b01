#pragma once
// A moving unit that, once in position, fires bursts at its target: `ShootCount` shots
// `FireRate` seconds apart, `RestDuration` seconds between bursts, the first burst
// `InitialRestDuration` seconds after it took position. Every shot hits.

#include <string_view>
#include <vector>

#include "forces/MovableForce.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ShooterForce : public MovableForce {
public:
    Event<> onStartFiring;
    Event<> onStopFiring;
    bool hasStartedFiring = false;
    int32_t FireDamageAmount = 5;
    float FireRate = 0.1f;  // seconds between the shots of a burst; 0: one shot
    float ShootCount = 3.f;
    int32_t CurrentShootCount = 0;
    float RestDuration = 3.f;
    float InitialRestDuration = 3.f;
    Ref<engine::ParticleSystem> MuzzleFlash;
    bool isShootSoundLoop = false;  // one looping clip on the unit's own source per burst
    std::vector<AudioClipRef> ShootSounds;
    float ShootShoundVolume = 0.4f;
    std::vector<Ref<GameObject>> BulletSpawnPoints;  // muzzles, used in turn
    bool hasBullet = true;                           // shots do damage and draw a tracer
    Vec3 BulletSpawnPoint{0.f};                      // muzzle of the last shot
    int32_t currentBulletSpawnPointIndex = 0;
    bool isSearchingForTarget = false;  // a friend without target looks on every tick

    void Start() override;
    void ReachedLastPoint() override;
    void InitializeData() override;
    void Idle() override;
    void Die() override;

    virtual void RotateToTarget();
    virtual void InitialFiring();
    virtual void StartFiring();
    virtual void StopFiring();
    virtual void RestFiring();
    virtual void Fire();

    void Reflect(Fields& f) override;

protected:
    void TryStartFiring();
    void TryGetTarget();
    void LeaveTicks();
    void SubscribeFireCycle();

private:
    bool fireCycleSubscribed_ = false;
    bool aimingOnTick_ = false;
};

}  // namespace game
