#include "forces/Apache.h"

#include "core/Health.h"
#include "engine/assets/Instantiate.h"

namespace game {

void Apache::Fire() {
    ShooterCopterBase::Fire();
    Entity* target = Target();
    // The shot may have ended the target; a missile needs something to fly at.
    if (!target || !Misssle) return;
    GameObject* go = engine::Instantiate(Misssle, BulletSpawnPoint, math::Identity());
    if (!go) return;
    if (auto* missile = go->GetComponent<ApacheMissle>()) {
        missile->Apache = this;
        missile->Init(&target->transform());
    }
}

void Apache::Explode() {
    Entity* target = Target();
    if (target && target->health) target->health->TakeDamage(FireDamageAmount, nullptr);
}

void Apache::Reflect(Fields& f) {
    ShooterCopterBase::Reflect(f);
    f("Misssle", Misssle);
}

}  // namespace game
