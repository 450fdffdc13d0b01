/*
 * Swaps the intact bridge for its broken parts in one call, then leaves a routine to push the
 * pieces one after another. The pieces' lifetime starts at the swap and not at the push, so the
 * routine runs against that clock and has to expect pieces that have vanished.
 */
#include "forces/DestroyableBridge.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void DestroyableBridge::Destroy() {
    // With no pieces to show, the whole object is removed at once. The engine call needs its
    // namespace because this method hides the name.
    if (DestroyablePeaces.empty()) {
        engine::Destroy(gameObject());
        return;
    }
    for (const Ref<GameObject>& d : des)
        if (GameObject* go = d.Get()) go->SetActive(true);
    for (const Ref<GameObject>& p : DestroyablePeaces)
        if (GameObject* go = p.Get()) engine::Destroy(go, kPieceLifetime);
    if (exp) AudioManager::PlaySFX(exp, 1.f, 1.f, 1.f, false);
    if (GameObject* intact = ok.Get()) intact->SetActive(false);
    StartRoutine(PushPieces());
}

Routine DestroyableBridge::PushPieces() {
    // With the default delay of 0.1 seconds and a lifetime of 1 second, roughly the first ten
    // pieces get their push.
    for (size_t i = 0; i < DestroyablePeaces.size(); ++i) {
        GameObject* piece = DestroyablePeaces[i].Get();
        // Pieces reached after their lifetime are gone.
        if (!piece) continue;
        auto* body = piece->GetComponent<engine::Rigidbody>();
        if (!body) {
            body = piece->AddComponent<engine::Rigidbody>();
            body->SetMass(kPieceMass);
        }
        // Forces do not move a kinematic body, so this has to come before the explosion.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->AddExplosionForce(explosionForce, transform().Position() + explosionOffset, explosionRadius, 1.f,
                                engine::ForceMode::Impulse);
        // The spin axis is random and its strength is at most a tenth of the blast: up to 50 for a
        // force of 500.
        body->AddTorque(Random::insideUnitSphere() * explosionForce * 0.1f, engine::ForceMode::Impulse);
        co_await Wait(destructionDelay);
    }
}

void DestroyableBridge::Reflect(Fields& f) {
    f("DestroyablePeaces", DestroyablePeaces);
    f("des", des);
    f("ok", ok);
    f("destructionDelay", destructionDelay);
    f("explosionForce", explosionForce);
    f("explosionRadius", explosionRadius);
    f("explosionOffset", explosionOffset);
    f("exp", exp);
    f("isPlayerBridge", isPlayerBridge);
}

}  // namespace game
