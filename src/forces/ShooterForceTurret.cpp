/*
 * Drives a vehicle along its path and lets its turret open fire at a chosen point on the way.
 * PointReached raises onReachFiringPoint there, OnFiringPoint starts the inherited fire cycle and
 * turns tracking on, and Update then swings the turret while the vehicle drives on. The end of the
 * path only stops the movement.
 */
#include "forces/ShooterForceTurret.h"

#include <cmath>

namespace game {

void ShooterForceTurret::Start() {
    // With five points this gives index 3, the last stop before the final leg.
    if (StartShootingPointIndex == -1) StartShootingPointIndex = PathCount() - 2;
    onReachFiringPoint.Add(this, &ShooterForceTurret::OnFiringPoint);
    ShooterForce::Start();
}

void ShooterForceTurret::OnFiringPoint() {
    if (!hasStartedFiring) {
        onStartFiring.Raise();
        ReachedFiringPoint();
    }
    // Emptying the event makes the firing point count once only.
    onReachFiringPoint.Clear();
}

void ShooterForceTurret::MoveOnPath() {
    // Leaves before isMoveing is set, as there is no point to drive to.
    if (PathPoints.empty()) {
        Log::Error("{}: a turret vehicle needs a path", gameObject()->Name());
        return;
    }
    isMoveing = true;
    DriveTo(PathPointPosition(CurrentPathIndex), false);
}

void ShooterForceTurret::PointReached() {
    const int32_t count = PathCount();
    if (CurrentPathIndex < count - 2) {
        if (CurrentPathIndex == StartShootingPointIndex) onReachFiringPoint.Raise();
        ++CurrentPathIndex;
        DriveTo(PathPointPosition(CurrentPathIndex), false);
        return;
    }
    // The second-to-last point is handled here, not in the branch above: with five points and
    // index 3, 5 == 3 + 2 holds. A firing index must therefore be at most count - 2.
    if (count == StartShootingPointIndex + 2) onReachFiringPoint.Raise();
    DriveTo(LastPoint(), true);
    CurrentState = ForceState::MovingToAttackPos;
}

void ShooterForceTurret::LastPointReached() {
    if (CurrentState != ForceState::Idle) onReachLastPoint.Raise();
}

void ShooterForceTurret::ReachedLastPoint() {
    // The fire cycle started at the firing point.
    isMoveing = false;
}

void ShooterForceTurret::ReachedFiringPoint() {
    trackingTarget_ = true;
}

void ShooterForceTurret::Update() {
    if (!trackingTarget_) return;
    const Entity* target = Target();
    GameObject* turret = Turret.Get();
    // Tracking ends with the target (idle units have none).
    if (!target || !turret) {
        trackingTarget_ = false;
        return;
    }
    Transform& t = turret->transform();
    const Vec3 to = target->transform().Position() - t.Position();
    // A target straight above or below gives no heading to turn to.
    if (to.x * to.x + to.z * to.z < 1e-8f) return;
    // Signed yaw from the turret's heading to the target, both seen from above.
    const Vec3 f = t.Forward();
    // Heading along +z with the target along +x gives +90 degrees; the result stays within 180
    // either way, so the turret takes the shorter turn.
    const float delta = std::atan2(f.z * to.x - f.x * to.z, f.z * to.z + f.x * to.x) * math::Rad2Deg;
    const float step = TurretRotationSpeed * Time::deltaTime;
    // At 10 degrees per second and a 0.02 second frame the step is 0.2 degrees; a smaller delta is
    // used whole, so the turret does not overshoot.
    t.Rotate(math::Up, math::Clamp(delta, -step, step), true);
}

void ShooterForceTurret::Reflect(Fields& f) {
    ShooterForce::Reflect(f);
    f("StartShootingPointIndex", StartShootingPointIndex);
    f("Turret", Turret);
    f("TurretRotationSpeed", TurretRotationSpeed);
}

}  // namespace game
