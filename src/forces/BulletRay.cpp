#include "forces/BulletRay.h"

namespace game {

void BulletRay::Init(const Vec3& pos) {
    flight_.Kill();
    flight_ = engine::Tween::Move(transform(), pos, Speed)
                  .SetSpeedBased()
                  .SetEase(engine::Ease::Linear)
                  .SetId(this)
                  .OnComplete([this] { gameObject()->SetActive(false); });
}

void BulletRay::OnDisable() {
    // A copy handed out again must not inherit the old flight.
    flight_.Kill();
}

void BulletRay::Reflect(Fields& f) {
    f("Speed", Speed);
}

}  // namespace game
