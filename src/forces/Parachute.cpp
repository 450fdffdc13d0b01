/*
 * Lowers a canopy at constant speed and then frees its trooper. OnEnable wakes the trooper with
 * walking switched off, Start begins the descent, and Realease shrinks the canopy and sets the
 * trooper moving. If the trooper dies, the canopy is destroyed with its tweens.
 */
#include "forces/Parachute.h"

#include "core/Health.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "forces/MovableForce.h"
#include "forces/PathPointMarker.h"

namespace game {

void Parachute::OnEnable() {
    Force* trooper = entity.Get();
    if (!trooper) return;
    // Cleared before it wakes, so it does not start walking in the air.
    if (auto* walker = dynamic_cast<MovableForce*>(trooper)) walker->CanMove = false;
    trooper->gameObject()->SetActive(true);
}

void Parachute::Start() {
    Force* trooper = entity.Get();
    if (trooper && trooper->health) {
        trooper->health->onDie.Add(this, &Parachute::ParatrooperDied);
        subscribed_ = true;
    }
    const PathPointMarker* landing = Destination.Get();
    // Only the height is taken from Destination. Without one, the canopy's own height is used, so
    // the descent has no length.
    const float y = landing ? landing->transform().Position().y : transform().Position().y;
    engine::Tween::MoveY(transform(), y, Speed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(this)
        .OnComplete([this] { Realease(); });
}

void Parachute::Realease() {
    hasRealeased = true;
    if (GameObject* canopy = ParachutesMeesh.Get()) {
        Ref<GameObject> hide = canopy;
        engine::Tween::Scale(canopy->transform(), 0.f, 0.3f)
            .SetEase(engine::Ease::OutSine)
            .SetId(this)
            .OnComplete([hide] {
                // Looked up again because the canopy may have gone during the 0.3 seconds of
                // shrinking.
                if (GameObject* c = hide.Get()) c->SetActive(false);
            });
    }
    if (auto* walker = dynamic_cast<MovableForce*>(entity.Get())) {
        walker->CanMove = true;
        // The trooper's own Start raises this only if CanMove is set, so it has to be raised here.
        walker->StartMoving.Raise();
    }
}

void Parachute::ParatrooperDied() {
    // The tween callbacks use this object, so they are stopped before it goes.
    engine::Tweens::Kill(this);
    Destroy(gameObject());
}

void Parachute::OnDestroy() {
    Force* trooper = entity.Get();
    if (subscribed_ && trooper && trooper->health) trooper->health->onDie.Remove(this, &Parachute::ParatrooperDied);
    subscribed_ = false;
}

void Parachute::Reflect(Fields& f) {
    f("entity", entity);
    f("ParachutesMeesh", ParachutesMeesh);
    f("Destination", Destination);
    f("Speed", Speed);
    f("hasRealeased", hasRealeased);
}

}  // namespace game
