#pragma once
// A moving unit that, once in position, fires bursts at its target: `ShootCount` shots
// `FireRate` seconds apart, `RestDuration` seconds between bursts, the first burst
// `InitialRestDuration` seconds after it took position. Every shot hits.

#include <string_view>
#include <vector>

#include "forces/BurstFire.h"
#include "forces/MovableForce.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ShooterForce : public BurstFire<MovableForce> {
public:
    float InitialRestDuration = 3.f;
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
    void InitialFiring() override;
    void Fire() override;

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
