/*
 * Deals the largest possible damage to the target on arrival, and adds a second explosion when the
 * missile dies.
 */
#include "forces/ScudLuncher_Missle.h"

#include <cstdint>

#include "core/Health.h"
#include "engine/assets/Instantiate.h"

namespace game {

void ScudLuncherMissle::Awake() {
    MakeGameElement();
    MissleBase::Awake();
    useDecal = false;
}

void ScudLuncherMissle::OnReachDestination() {
    // A missile that is already dead must not hurt the target.
    if (!IsAlive()) return;
    MissleBase::OnReachDestination();
    if (Entity* target = Target_.Get(); target && target->health) target->health->TakeDamage(INT32_MAX, this);
}

void ScudLuncherMissle::Die() {
    if (!IsAlive()) return;
    // The pose is read before the base death, so the second explosion does not depend on what that
    // does to the transform.
    const Vec3 position = transform().Position();
    const Quat rotation = transform().Rotation();
    MissleBase::Die();
    if (EXP2) engine::Instantiate(EXP2, position, rotation);
}

void ScudLuncherMissle::Reflect(Fields& f) {
    MissleBase::Reflect(f);
    f("Target", Target_);
    f("EXP2", EXP2);
}

}  // namespace game
