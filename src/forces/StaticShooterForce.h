#pragma once
// A unit that stands still and fires bursts once told to (ReachedLastPoint): the first burst
// after `RestDuration` seconds, then as a moving shooter does.

#include <string_view>
#include <vector>

#include "forces/BurstFire.h"
#include "forces/Force.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class StaticShooterForce : public BurstFire<Force> {
public:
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
    void InitialFiring() override;
    void Fire() override;

    std::string_view ClassName() const override { return "StaticShooterForce"; }
    void Reflect(Fields& f) override;

private:
    void LeaveTick();
    bool aimingOnTick_ = false;
};

}  // namespace game
