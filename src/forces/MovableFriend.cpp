/*
 * Walks a friend one path point per leg: each MoveOnPath advances CurrentPathIndex and starts a
 * move, and StepArrived asks for another leg until TargetIndex is reached.
 */
#include "forces/MovableFriend.h"

#include "engine/tween/Tween.h"

namespace game {

void MovableFriend::Awake() {
    MovableForce::Awake();
    // Scene events drive it; it never starts by itself.
    CanMove = false;
    // One before the first point, because MoveOnPath increments before it drives. From here
    // Move(2) turns a TargetIndex of -1 into 1, giving legs to points 0 and 1.
    CurrentPathIndex = -1;
}

void MovableFriend::Move(int32_t n) {
    TargetIndex += n;
    MoveOnPath();
}

void MovableFriend::MoveToIndex(int32_t n) {
    TargetIndex = n;
    MoveOnPath();
}

void MovableFriend::MoveOnPath() {
    // A TargetIndex beyond the path therefore ends at its last point.
    if (CurrentPathIndex + 1 >= PathCount()) return;
    ++CurrentPathIndex;
    Log::Warning("MovableFriend - MoveOnPath - CurrentPathIndex {0}. TargetIndex: {1}", CurrentPathIndex, TargetIndex);
    const Vec3 point = PathPointPosition(CurrentPathIndex);
    using engine::Tween;
    Tween::LookAt(transform(), point, RotationSpeedOnPath).SetSpeedBased().SetEase(engine::Ease::Linear).SetId(this);
    Tween::Move(transform(), point, Speed).SetSpeedBased().SetEase(engine::Ease::Linear).SetId(this).OnComplete([this] {
        StepArrived();
    });
}

void MovableFriend::StepArrived() {
    if (CurrentPathIndex < TargetIndex) MoveOnPath();
}

void MovableFriend::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("TargetIndex", TargetIndex);
}

}  // namespace game
