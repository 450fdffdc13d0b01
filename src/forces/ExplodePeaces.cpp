/*
 * Pushes the pieces of a debris object away from its centre with one impulse each, while its
 * removal is already scheduled and its effect and sound start alongside.
 */
#include "forces/ExplodePeaces.h"

#include "engine/assets/Instantiate.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ExplodePeaces::OnEnable() {
    Destroy(gameObject(), kLifetime);
    const Vec3 position = transform().Position();
    StartRoutine(PushPieces());
    if (VFX) engine::Instantiate(VFX, position, math::Identity());
    if (!VFX_ExplosionSound.empty()) AudioManager::PlaySFX(VFX_ExplosionSound, 1.f, 1.f, 1.f, false);
}

Routine ExplodePeaces::PushPieces() {
    // The pieces join the physics world after this object is enabled; push them once they have.
    co_await NextFixedStep();
    // Read again after the wait, so the push is centred on where the debris is now and not where
    // it was enabled.
    const Vec3 position = transform().Position();
    // Children without a Rigidbody are passed over.
    for (Transform* child : transform().Children())
        if (auto* body = child->gameObject()->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(peaceExplosionForce, position, peaceExplosionRadius, 0.f,
                                    engine::ForceMode::Impulse);
}

void ExplodePeaces::Reflect(Fields& f) {
    f("peaceExplosionForce", peaceExplosionForce);
    f("peaceExplosionRadius", peaceExplosionRadius);
    f("VFX", VFX);
    f("VFX_ExplosionSound", VFX_ExplosionSound);
}

}  // namespace game
