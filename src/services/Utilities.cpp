/*
 * Implements small independent components that hide objects, forward contacts, fade materials and
 * scroll a line texture. The timed ones schedule a member function with Invoke, while the fades
 * hand the work to tweens that outlive the call. Those tweens hold a Ref to the renderer and look
 * it up again at every step, so a renderer or material that disappears midway is skipped.
 */
#include "services/Utilities.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
constexpr float kFadeDelay = 3.f;
}  // namespace

// Returning false lets CopyValues log the reason and fail in a single return statement.
bool ObjectHelpers::Refuse(std::string_view why) {
    Log::Error("CopyValues: {}", why);
    return false;
}

void DisableAfterTime::Start() {
    Invoke(&DisableAfterTime::Disable, TimeToDisable);
}

void DisableAfterTime::Disable() {
    gameObject()->SetActive(false);
}

void DisableAfterTime::Reflect(Fields& f) {
    f("TimeToDisable", TimeToDisable);
}

void TriggerEnterHelper::OnTriggerEnter(engine::Collider& other) {
    if (Call) Call(other);
}

void MaterialFader::OnEnable() {
    Invoke(&MaterialFader::FadeOut, kFadeDelay);
}

// Cancels the pending wait, so an object switched off within the 3 seconds does not carry an old
// timer into its next activation.
void MaterialFader::OnDisable() {
    CancelInvoke(&MaterialFader::FadeOut);
}

void MaterialFader::FadeOut() {
    engine::Renderer* r = mesh.Get();
    if (!r || !r->material()) return;
    // Ends the earlier fade tagged with this component by SetId below; otherwise two tweens would
    // write the same colour.
    engine::Tweens::Kill(this);
    Ref<engine::Renderer> target = r;
    engine::Tween::Fade(
        r,
        [target] {
            engine::Renderer* live = target.Get();
            return live && live->material() ? live->material()->color : Color{};
        },
        [target](const Color& c) {
            if (engine::Renderer* live = target.Get(); live && live->material()) live->material()->color = c;
        },
        0.f, time)
        .SetEase(engine::Ease::InOutSine)
        .SetId(this);
}

void MaterialFader::Reflect(Fields& f) {
    f("mesh", mesh);
    f("time", time);
}

void UnlitParticleMaterialFader::Fade() {
    engine::Renderer* r = mesh.Get();
    if (!r || !r->material()) return;
    // Our materials have no distortion blend: the dissolve is the colour's alpha going to 0.
    Ref<engine::Renderer> target = r;
    // Runs a blend from 0 to 1 and writes its complement as alpha, so 0.25 gives 0.75. The fade
    // starts from full alpha whatever the material had before.
    engine::Tween::Float(0.f, 1.f, time,
                         [target](float blend) {
                             if (engine::Renderer* live = target.Get(); live && live->material())
                                 live->material()->color.a = 1.f - blend;
                         })
        .SetEase(engine::Ease::Linear)
        .SetId(this)
        .OnComplete([target] {
            if (engine::Renderer* live = target.Get()) live->gameObject()->SetActive(false);
        });
}

void UnlitParticleMaterialFader::Reflect(Fields& f) {
    f("mesh", mesh);
    f("time", time);
}

void SmokeScroller::Update() {
    offset_ += speed * engine::Time::deltaTime;
    // Wraps into the range from 0 up to 1 for either sign of speed: 1.2 becomes 0.2, and -0.1
    // becomes 0.9 because floor gives -1.
    offset_ -= std::floor(offset_);
    if (engine::LineRenderer* line = lineRenderer.Get()) line->textureOffset = {-offset_, 0.f};
}

void SmokeScroller::Reflect(Fields& f) {
    f("lineRenderer", lineRenderer);
    f("speed", speed);
}

}  // namespace game
