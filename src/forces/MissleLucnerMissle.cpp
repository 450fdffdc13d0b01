#include "forces/MissleLucnerMissle.h"

#include "forces/MissleLuncher.h"

namespace game {

void MissleLucnerMissle::Awake() {
    MakeGameElement();
    MissleBase::Awake();
}

void MissleLucnerMissle::OnTriggerEnter(engine::Collider& other) {
    MissleBase::OnTriggerEnter(other);
    // The battery may have been destroyed while the missile flew.
    if (MissleLuncher* battery = luncher.Get()) battery->TakeDamage();
}

void MissleLucnerMissle::Reflect(Fields& f) {
    MissleBase::Reflect(f);
    f("luncher", luncher);
}

}  // namespace game
