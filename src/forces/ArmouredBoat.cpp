/*
 * Runs a boat's wake and its sinking. The wake stops at the end of the course or at death,
 * whichever comes first. Death replaces the usual removal with a slow descent, and the object is
 * destroyed when that ends.
 */
#include "forces/ArmouredBoat.h"

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace game {

void ArmouredBoat::Start() {
    ShooterForceTurret::Start();
    // It sinks instead.
    DestoyObjectOnDie = false;
}

void ArmouredBoat::StopEffects() {
    GameObject* holder = effects.Get();
    if (!holder) return;
    std::vector<engine::ParticleSystem*> systems;
    holder->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* p : systems) p->Stop();
}

void ArmouredBoat::ReachedLastPoint() {
    StopEffects();
    ShooterForceTurret::ReachedLastPoint();
}

// Sets the flag before anything else, so a call that comes back in through the base class's death
// handling returns at once.
void ArmouredBoat::Die() {
    // A second death call must not start a second sinking.
    if (sinking_) return;
    sinking_ = true;
    // Running tweens go first: killed after MoveY, they would take the sinking with them.
    engine::Tweens::Kill(transform());
    engine::Tweens::Kill(this);
    Ref<GameObject> go(gameObject());
    // Height falls at a steady rate: from y = 0 to -5 in 12 seconds, about 0.4 units a second.
    engine::Tween::MoveY(transform(), transform().Position().y - kSinkDepth, kSinkDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([go] {
            // The boat may be gone before the descent ends, so the callback looks it up through
            // the reference instead of keeping a pointer.
            if (GameObject* g = go.Get()) engine::Destroy(g);
        });
    ShooterForceTurret::Die();
    StopEffects();
    Log::Info("Die {}", ClassName());
}

void ArmouredBoat::Reflect(Fields& f) {
    ShooterForceTurret::Reflect(f);
    f("effects", effects);
}

}  // namespace game
