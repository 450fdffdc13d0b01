#include "forces/Apache_missle.h"

namespace game {

void ApacheMissle::Awake() {
    MakeGameElement();
    MissleBase::Awake();
}

void ApacheMissle::Die() {
    if (!IsAlive()) return;
    MissleBase::Die();
    // A helicopter shot down while its missile flew is gone: there is nobody left to hit for.
    if (auto* shooter = dynamic_cast<IMissleShooter*>(Apache.Get())) shooter->Explode();
}

void ApacheMissle::Reflect(Fields& f) {
    MissleBase::Reflect(f);
    f("Apache", Apache);
}

}  // namespace game
