/*
 * Supplies the hit and the effects of a ramming attack: sound and visual after a ram, just the
 * visual in BlowUp.
 */
#include "forces/Torpedo.h"

#include "core/Health.h"
#include "engine/assets/Instantiate.h"

namespace game {

void Torpedo::Ram(Entity& target) {
    // Raises the death event directly, so remaining health is not consulted here.
    target.health->onDie.Raise();
}

void Torpedo::AfterRam() {
    AudioManager::PlaySFX(EXP_SFX, 1.f, 1.f, 1.f, false);
    if (EXP_VFX) engine::Instantiate(EXP_VFX, transform().Position(), math::Identity());
}

void Torpedo::BlowUp(const Vec3& at) {
    if (EXP_VFX) engine::Instantiate(EXP_VFX, at, math::Identity());
}

void Torpedo::Reflect(Fields& f) {
    MovableForce::Reflect(f);
    f("EXP_SFX", EXP_SFX);
    f("EXP_VFX", EXP_VFX);
    ReflectRam(f);
}

}  // namespace game
