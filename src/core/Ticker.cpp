/*
 * Keeps one shared ticker, destroying the object of a later duplicate, and raises the tick once
 * enough frame time has built up.
 */
#include "core/Ticker.h"

namespace game {

void Ticker::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void Ticker::Update() {
    _tickerTimer += Time::deltaTime;
    if (_tickerTimer < tickTime) return;
    _tickerTimer = 0.f;
    OnTickAction.Raise();
}

void Ticker::Reflect(Fields& f) {
    f("tickTime", tickTime);
}

}  // namespace game
