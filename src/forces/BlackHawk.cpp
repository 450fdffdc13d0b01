/*
 * Brings the helicopter to a set distance from its target and then carries it round on a spinning
 * pivot. Arrival at the path's end creates the pivot, starts the turning routine and begins the
 * approach; when the approach ends, or at once if no approach is needed, the helicopter is
 * parented to the pivot and the base class's arrival runs. One routine keeps the pivot on the
 * target and another keeps the helicopter facing it, and both end once the target is gone. The
 * pivot has to exist before the orbit starts.
 */
#include "forces/BlackHawk.h"

#include <cmath>

#include "core/EntityManager.h"

namespace game {

void BlackHawk::Start() {
    ShooterCopterBase::Start();
    EntityManager* manager = GetForceManager();
    Entity* friendUnit = manager ? manager->MainObjectiveFriend() : nullptr;
    target = friendUnit ? friendUnit->gameObject() : nullptr;
}

// Its own arrival: the approach and the orbit come before the fire cycle.
void BlackHawk::ReachedLastPoint() {
    GoForTarget();
}

void BlackHawk::GoForTarget() {
    GameObject* goal = target.Get();
    if (!goal) return;
    GameObject* pivot = GameObject::Create("OrbitPivot");
    pivot->transform().SetPosition(goal->transform().Position());
    orbitPivot = pivot;
    StartRoutine(FaceTarget(0));
    MoveToTarget();
}

void BlackHawk::MoveToTarget() {
    GameObject* goal = target.Get();
    if (!goal) return;
    const Vec3 at = goal->transform().Position();
    const Vec3 here = transform().Position();
    Vec3 side = here - at;
    side.y = 0.f;
    const float length = glm::length(side);
    // Directly above the target the horizontal offset is zero and cannot be normalised, so a fixed
    // direction stands in.
    side = length > 0.f ? side / length : math::Forward;
    Vec3 approach = at + side * distanceFromTarget;
    approach.y = here.y;
    // Fly in only if that brings it closer. With the target at the origin and a distance of 5, a
    // start at (20, 8, 0) gives the approach point (5, 8, 0) and a flight; a start at (3, 8, 0)
    // gives the same point, which is farther out, so the orbit begins at once.
    if (math::Distance(approach, at) < math::Distance(here, at)) {
        moveTween.Kill();
        moveTween = engine::Tween::Move(transform(), approach, Speed)
                        .SetSpeedBased()
                        .SetEase(engine::Ease::Linear)
                        .SetId(this)
                        .OnComplete([this] { HandleOrbitAndCompletion(); });
        return;
    }
    HandleOrbitAndCompletion();
}

void BlackHawk::HandleOrbitAndCompletion() {
    StartRoutine(FollowTarget(0));
    // As a child of the pivot, the helicopter is swung round by the pivot's turn and shifted along
    // when the pivot follows the target.
    if (GameObject* pivot = orbitPivot.Get()) transform().SetParent(&pivot->transform(), true);
    StartOrbit();
    ShooterCopterBase::ReachedLastPoint();
}

void BlackHawk::StartOrbit() {
    GameObject* pivot = orbitPivot.Get();
    if (!pivot) {
        Log::Error("OrbitPivot is null. Cannot start orbit rotation.");
        return;
    }
    // Speed serves here as degrees per second: at 10, a full circle takes 36 seconds. The tween's
    // id is the pivot, so killing tweens by the helicopter's id does not stop it.
    rotationTween =
        engine::Tween::LocalRotate(pivot->transform(), Vec3(0.f, 360.f, 0.f), Speed, engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental)
            .SetId(pivot);
}

Routine BlackHawk::FollowTarget(int32_t unused) {
    (void)unused;
    // Ends with the target: nothing left to circle.
    while (GameObject* goal = target.Get()) {
        if (GameObject* pivot = orbitPivot.Get()) pivot->transform().SetPosition(goal->transform().Position());
        co_await NextFixedStep();
    }
}

Routine BlackHawk::FaceTarget(int32_t unused) {
    (void)unused;
    while (GameObject* goal = target.Get()) {
        const Vec3 direction = goal->transform().Position() - transform().Position();
        // Closer than about 0.32 units the direction is too short to aim by. The wait must come
        // before the continue, or the loop would never give up control.
        if (glm::dot(direction, direction) < 0.1f) {
            co_await NextFrame();
            continue;
        }
        const float yaw = std::atan2(direction.x, direction.z) * math::Rad2Deg;
        const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
        // A target 10 below and 10 ahead has an elevation of -45, which makes the pitch
        // xRotationOffset + 45.
        const float elevation = std::atan2(direction.y, flat) * math::Rad2Deg;
        const Quat facing = math::Euler(xRotationOffset - elevation, yaw, 0.f);
        // Turns by a fraction of the remaining angle, so the motion slows as it lines up: at rate
        // 1 and a 0.02 second step, 2% each time.
        transform().SetRotation(math::Slerp(transform().Rotation(), facing, Time::deltaTime * rotationSpeedY));
        co_await NextFixedStep();
    }
}

void BlackHawk::OnDestroy() {
    ShooterCopterBase::OnDestroy();
    // This tween loops without end on the pivot, so it is stopped before the pivot is destroyed.
    rotationTween.Kill();
    // The pivot only exists for this helicopter.
    if (GameObject* pivot = orbitPivot.Get()) Destroy(pivot);
}

void BlackHawk::Reflect(Fields& f) {
    ShooterCopterBase::Reflect(f);
    f("distanceFromTarget", distanceFromTarget);
    f("rotationSpeedY", rotationSpeedY);
    f("xRotationOffset", xRotationOffset);
    f("target", target);
    f("orbitPivot", orbitPivot);
}

}  // namespace game
