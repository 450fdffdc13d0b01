#include "forces/ShooterCopterBase.h"

#include "engine/tween/Tween.h"

namespace game {

void ShooterCopterBase::MoveOnPath() {
    if (PathPoints.empty()) {
        MovableForce::MoveOnPath();
        return;
    }
    isMoveing = true;
    if (CurrentPathIndex == 0) {
        JumpUp();
        return;
    }
    if (CurrentPathIndex >= PathCount() - 1) {
        GoToLastPoint();
        return;
    }
    DriveTo(PathPointPosition(CurrentPathIndex), false);
}

void ShooterCopterBase::JumpUp() {
    using engine::Tween;
    const Quat q = transform().Rotation();
    Tween::LocalRotate(transform(), Vec3(Angle, q.x, q.z), 1.f).SetId(this);
    Tween::MoveY(transform(), PathPointPosition(0).y, Speed)
        .SetSpeedBased()
        .SetId(this)
        .OnComplete([this] { Climbed(); });
}

void ShooterCopterBase::Climbed() {
    ++CurrentPathIndex;
    MoveOnPath();
}

void ShooterCopterBase::PointReached() {
    if (CurrentPathIndex < PathCount() - 2) {
        ++CurrentPathIndex;
        DriveTo(PathPointPosition(CurrentPathIndex), false);
        return;
    }
    GoToLastPoint();
}

void ShooterCopterBase::GoToLastPoint() {
    DriveTo(LastPoint(), true);
    if (CurrentState != ForceState::Idle) CurrentState = ForceState::MovingToAttackPos;
}

void ShooterCopterBase::LastPointReached() {
    if (CurrentState != ForceState::Idle) onReachLastPoint.Raise();
}

void ShooterCopterBase::Reflect(Fields& f) {
    ShooterForce::Reflect(f);
    f("Angle", Angle);
}

}  // namespace game
