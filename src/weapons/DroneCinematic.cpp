/*
 * Flies the drone through the component's child objects, one leg at a time. Start collects the
 * children and places the drone on the first with its angles; the battle's onPlay then begins the
 * first leg. Each leg runs a position tween and a turn tween side by side, and the end of the
 * position tween advances CurrentPointIndex and starts the next leg.
 */
#include "weapons/DroneCinematic.h"

#include "core/BattleEvents.h"
#include "engine/tween/Tween.h"
#include "weapons/Drone.h"

namespace game {

void DroneCinematic::Start() {
    Points.clear();
    for (Transform* child : transform().Children()) Points.push_back(child->gameObject());
    if (Points.empty()) return;
    if (!Drone) Drone = game::Drone::instance;
    game::Drone* drone = Drone.Get();
    const GameObject* first = Points.front().Get();
    if (!drone || !first) return;
    drone->transform().SetPosition(first->transform().Position());
    const Vec3 angles = first->transform().EulerAngles();
    drone->pitch = angles.x;
    drone->yaw = angles.y;
    drone->TurnCameraPivot();
    if (BattleFlow* gm = BattleFlow::Current.Get()) gm->onPlay.Add(this, &DroneCinematic::MoveToNextPoint);
}

void DroneCinematic::MoveToNextPoint() {
    game::Drone* drone = Drone.Get();
    if (!drone || Points.empty()) return;
    // With three points and index 2, next is 3: it wraps to 0 when looping, otherwise the flight
    // ends here.
    int next = CurrentPointIndex + 1;
    if (next >= int(Points.size())) {
        if (!IsLoop) return;
        next = 0;
    }
    const GameObject* from = CurrentPointIndex >= 0 && CurrentPointIndex < int(Points.size())
                                 ? Points[size_t(CurrentPointIndex)].Get()
                                 : nullptr;
    const GameObject* to = Points[size_t(next)].Get();
    if (!from || !to) return;

    const Vec3 a = from->transform().EulerAngles();
    const Vec3 b = to->transform().EulerAngles();
    // The signed shortest turn: from 350 to 10 degrees it is +20, not -340.
    const float deltaPitch = math::DeltaAngle(a.x, b.x);
    const float deltaYaw = math::DeltaAngle(a.y, b.y);
    const Vec3 target = to->transform().Position();
    // At RotationSpeed 5 a leg of 20 units turns for 4 seconds. Speed 5 flies it in the same time,
    // so equal values end the turn and the flight together.
    const float distance = math::Distance(drone->transform().Position(), target);
    // A non-positive turn speed turns at once instead of never.
    const float turnSeconds = RotationSpeed > 0.f ? distance / RotationSpeed : 0.f;

    Ref<game::Drone> ref = drone;
    engine::Tween::Float(0.f, 1.f, turnSeconds,
                         [ref, deltaPitch, deltaYaw, last = 0.f](float progress) mutable {
                             game::Drone* d = ref.Get();
                             if (!d) return;
                             // Progress is a running total, so only its growth is applied: going
                             // from 0.25 to 0.4 adds 0.15 of each delta. Adding to yaw and pitch
                             // keeps whatever else changed them meanwhile.
                             const float step = progress - last;
                             last = progress;
                             d->yaw += deltaYaw * step;
                             d->pitch += deltaPitch * step;
                         })
        .SetEase(engine::Ease::Linear)
        .SetId(this);
    engine::Tween::Move(drone->transform(), target, Speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(this)
        .OnComplete([this, next] {
            // Moved on only at arrival, so during a leg the index still names the point being
            // left.
            CurrentPointIndex = next;
            MoveToNextPoint();
        });
}

void DroneCinematic::Reflect(Fields& f) {
    f("Drone", Drone);
    f("Speed", Speed);
    f("RotationSpeed", RotationSpeed);
    f("IsLoop", IsLoop);
    f("CurrentPointIndex", CurrentPointIndex);
}

}  // namespace game
