/*
 * Waits once, then tweens the material's heat from its current value to zero, or gives up if the
 * renderer or its material is missing by then.
 */
#include "forces/DeadSoldierMaterialFadeEffect.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace game {

void DeadSoldierMaterialFadeEffect::Start() {
    StartRoutine(Fade(kDelay));
}

Routine DeadSoldierMaterialFadeEffect::Fade(float delay) {
    co_await Wait(delay);
    engine::Renderer* body = mesh.Get();
    if (!body || !body->material()) co_return;
    // The material is fetched anew at each step, not held.
    engine::Tween::To(
        body, [body] { return body->material() ? body->material()->heat : 0.f; },
        [body](float v) {
            if (engine::Material* m = body->material()) m->heat = v;
        },
        0.f, kFadeSeconds)
        .SetId(this);
}

void DeadSoldierMaterialFadeEffect::Reflect(Fields& f) {
    f("mesh", mesh);
}

}  // namespace game
