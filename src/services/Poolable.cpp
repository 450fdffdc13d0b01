#include "services/Poolable.h"

#include <algorithm>

namespace game {

void Poolable::OnEnable() {
    due_ = Time::timeAsDouble + double(std::max(0.f, lifeTime));
    armedFrame_ = Time::frameCount;
    armed_ = true;
}

void Poolable::OnDisable() {
    armed_ = false;
}

void Poolable::Update() {
    // Like a delayed call, it waits at least until the frame after it was armed.
    if (!armed_ || Time::frameCount <= armedFrame_ || Time::timeAsDouble < due_) return;
    armed_ = false;
    gameObject()->SetActive(false);
}

void Poolable::Reflect(Fields& f) {
    f("lifeTime", lifeTime);
}

}  // namespace game
