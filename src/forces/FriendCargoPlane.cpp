#include "forces/FriendCargoPlane.h"

#include "engine/tween/Tween.h"

namespace game {

void FriendCargoPlane::Awake() {
    MovableForce::Awake();
    CanMove = false;  // scene events move it
}

void FriendCargoPlane::Move(int32_t n) {
    (void)n;
    // Past the last point there is nowhere further to go.
    if (CurrentPathIndex < 0 || CurrentPathIndex >= PathCount()) return;
    using engine::Tween;
    const Vec3 point = PathPointPosition(CurrentPathIndex);
    Tween::LookAt(transform(), point, RotationSpeedOnPath).SetSpeedBased().SetEase(engine::Ease::InOutSine).SetId(this);
    Tween::Move(transform(), point, Speed).SetSpeedBased().SetEase(engine::Ease::InOutSine).SetId(this);
    ++CurrentPathIndex;
}

}  // namespace game
