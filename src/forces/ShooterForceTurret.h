#pragma once
// A shooter vehicle whose turret opens fire at a chosen point of its path and keeps turning
// towards the target while the vehicle drives on.

#include <string_view>

#include "core/IVehicle.h"
#include "forces/ShooterForce.h"

namespace game {

class ShooterForceTurret : public ShooterForce, public IVehicle {
public:
    int32_t StartShootingPointIndex = -1;  // -1: the second-to-last point
    Ref<GameObject> Turret;
    float TurretRotationSpeed = 10.f;  // degrees per second
    Event<> onReachFiringPoint;        // raised once

    void Start() override;
    void MoveOnPath() override;
    void ReachedLastPoint() override;
    virtual void ReachedFiringPoint();
    void Update() override;

    bool IsTrackingTarget() const { return trackingTarget_; }

    std::string_view ClassName() const override { return "ShooterForceTurret"; }
    void Reflect(Fields& f) override;

protected:
    void PointReached() override;
    void LastPointReached() override;

private:
    void OnFiringPoint();
    bool trackingTarget_ = false;
};

}  // namespace game
