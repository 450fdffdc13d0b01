#pragma once
// The attack helicopter that hunts the protected friend: at the end of its path it closes to
// `distanceFromTarget` and circles the friend while firing at it.

#include <string_view>

#include "engine/tween/Tween.h"
#include "forces/ShooterCopterBase.h"

namespace game {

class BlackHawk : public ShooterCopterBase {
public:
    float distanceFromTarget = 5.f;  // horizontal radius at which it starts circling
    float rotationSpeedY = 1.f;      // turning rate per second while facing the target
    float xRotationOffset = 0.f;     // degrees of extra pitch while facing the target
    Ref<GameObject> target;          // the protected friend, taken at start
    Ref<GameObject> orbitPivot;      // made at the target, circled around
    engine::Tween moveTween;
    engine::Tween rotationTween;

    void Start() override;
    void ReachedLastPoint() override;
    void OnDestroy() override;

    void GoForTarget();
    void MoveToTarget();
    void HandleOrbitAndCompletion();
    void StartOrbit();

    std::string_view ClassName() const override { return "BlackHawk"; }
    void Reflect(Fields& f) override;

private:
    Routine FaceTarget(int32_t unused);
    Routine FollowTarget(int32_t unused);
};

}  // namespace game
