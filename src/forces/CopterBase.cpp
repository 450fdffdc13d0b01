#include "forces/CopterBase.h"

#include "engine/tween/Tween.h"

namespace game {

void CopterBase::MoveOnPath() {
    if (PathPoints.empty()) {
        MovableForce::MoveOnPath();
        return;
    }
    isMoveing = true;
    if (CurrentPathIndex == 0) {
        JumpUp();
        return;
    }
    // A one-point path has nothing between the climb and the last leg.
    if (CurrentPathIndex >= PathCount() - 1) {
        GoToLastPoint();
        return;
    }
    DriveTo(PathPointPosition(CurrentPathIndex), false);
}

void CopterBase::JumpUp() {
    using engine::Tween;
    const Quat q = transform().Rotation();
    Tween::LocalRotate(transform(), Vec3(Angle, q.x, q.z), 5.f).SetEase(engine::Ease::OutSine).SetId(this);
    Tween::MoveY(transform(), PathPointPosition(0).y, Speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InSine)
        .SetId(this)
        .OnComplete([this] { Climbed(); });
}

void CopterBase::Climbed() {
    ++CurrentPathIndex;
    MoveOnPath();
}

void CopterBase::PointReached() {
    if (CurrentPathIndex < PathCount() - 2) {
        ++CurrentPathIndex;
        DriveTo(PathPointPosition(CurrentPathIndex), false);
        return;
    }
    GoToLastPoint();
}

void CopterBase::GoToLastPoint() {
    DriveTo(LastPoint(), true);
    if (CurrentState != ForceState::Idle) CurrentState = ForceState::MovingToAttackPos;
}

void CopterBase::LastPointReached() {
    if (CurrentState != ForceState::Idle) onReachLastPoint.Raise();
}

void CopterBase::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("Angle", Angle);
}

}  // namespace game
