/*
 * Drives a unit along its path as a chain of tweens. MoveOnPath starts the first leg through
 * DriveTo; when its move completes, Arrived calls PointReached, which starts the next leg, or
 * LastPointReached, which raises onReachLastPoint. That event runs ReachedLastPoint, where the
 * unit stops counting as moving and may turn to its target. All tweens carry this unit as their
 * id.
 */
#include "forces/MovableForce.h"

#include "core/EntityForceData.h"
#include "engine/tween/Tween.h"
#include "forces/PathPointMarker.h"

namespace game {

void MovableForce::Start() {
    // The path is placed in the scene under the unit; it must stay where it was put.
    if (Transform* path = transform().Find("PathPoints")) path->SetParent(nullptr, true);
    Force::Start();
    // Both handlers must be added before the raise below: with an empty path MoveOnPath raises
    // onReachLastPoint at once, within this call.
    StartMoving.Add(this, &MovableForce::MoveOnPath);
    onReachLastPoint.Add(this, &MovableForce::ReachedLastPoint);
    if (CanMove) StartMoving.Raise();
}

void MovableForce::InitializeData() {
    Force::InitializeData();
    const EntityForceData* kind = entityForceData.Get();
    if (!kind) return;
    Speed = kind->Speed();
    RotationSpeedOnPath = kind->RotationSpeedOnPath();
    RotationSpeedOnLookTarget = kind->RotationSpeedOnLookTarget();
    YRotationOffset = kind->YRotationOffset();
}

void MovableForce::GetTarget() {
    ChooseTarget();
}

Vec3 MovableForce::PathPointPosition(int32_t index) const {
    // A bad index or a missing marker gives the unit's own position, so such a leg has no length.
    const PathPointMarker* p = index >= 0 && index < PathCount() ? PathPoints[size_t(index)].Get() : nullptr;
    return p ? p->transform().Position() : transform().Position();
}

Vec3 MovableForce::LastPoint() const {
    return PathPointPosition(PathCount() - 1);
}

void MovableForce::DriveTo(const Vec3& point, bool lastLeg) {
    using engine::Tween;
    lastLeg_ = lastLeg;
    Tween::LookAt(transform(), point, RotationSpeedOnPath).SetSpeedBased().SetId(this);
    Tween::Move(transform(), point, Speed).SetSpeedBased().SetEase(engine::Ease::Linear).SetId(this).OnComplete([this] {
        Arrived();
    });
}

void MovableForce::Arrived() {
    if (lastLeg_)
        LastPointReached();
    else
        PointReached();
}

void MovableForce::MoveOnPath() {
    if (PathPoints.empty()) {
        onReachLastPoint.Raise();
        return;
    }
    isMoveing = true;
    DriveTo(PathPointPosition(CurrentPathIndex), false);
}

void MovableForce::PointReached() {
    // With four points, starting at index 0, ordinary legs lead to 0, 1 and 2; then 2 < 2 fails
    // and the last leg goes to 3, while CurrentPathIndex stays 2.
    if (CurrentPathIndex < PathCount() - 2) {
        ++CurrentPathIndex;
        DriveTo(PathPointPosition(CurrentPathIndex), false);
        return;
    }
    DriveTo(LastPoint(), true);
    if (CurrentState != ForceState::Idle) CurrentState = ForceState::MovingToAttackPos;
}

void MovableForce::LastPointReached() {
    onReachLastPoint.Raise();
}

void MovableForce::ReachedLastPoint() {
    isMoveing = false;
    Entity* target = Target();
    if (LevelHasDynamicFriends() || !target) return;
    Vec3 direction = target->transform().Position() - transform().Position();
    // Dropping the height leaves a pure yaw. A target straight above or below then gives a zero
    // vector, which has no heading to turn to.
    direction.y = 0.f;
    if (direction == Vec3(0.f)) return;
    engine::Tween::RotateToFace(transform(), direction, YRotationOffset, RotationSpeedOnLookTarget)
        .SetSpeedBased()
        .SetId(this);
}

void MovableForce::Reflect(Fields& f) {
    Force::Reflect(f);
    f("CanMove", CanMove);
    f("CurrentPathIndex", CurrentPathIndex);
    f("PathPoints", PathPoints);
}

}  // namespace game
