/*
 * Turns a unit toward its current target by heading alone, once per frame while rotation is
 * allowed; without a target the heading stays.
 */
#include "cards/ReinforcementSupportBase.h"

namespace game {

void ReinforcementSupportBase::RotateToTarget() {
    const Entity* target = Target();
    if (!target) return;
    Vec3 d = target->transform().Position() - transform().Position();
    d.y = 0.f;
    // A target almost straight above or below, under 0.01 units away horizontally, gives no usable
    // direction to normalize.
    if (glm::dot(d, d) < 1e-4f) return;
    transform().SetRotation(math::LookRotation(glm::normalize(d)));
}

void ReinforcementSupportBase::Update() {
    if (isRotatable) RotateToTarget();
}

void ReinforcementSupportBase::Reflect(Fields& f) {
    Force::Reflect(f);
    f("isRotatable", isRotatable);
}

}  // namespace game
