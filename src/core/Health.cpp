#include "core/Health.h"

#include <cmath>

#include "profile/Player.h"

namespace game {

void Health::Awake() {
    MaxHealth = health;
}

bool Health::TakeDamage(int32_t damage, IDamager* Damager) {
    (void)Damager;
    if (ShieldMultiplier != 1.f) {
        const float scaled = std::ceil(ShieldMultiplier * float(damage));
        // A huge multiplier must not overflow the conversion.
        damage = !(scaled > 0.f) ? 0 : scaled >= 2147483648.f ? INT32_MAX : int32_t(scaled);
    }
    health -= float(damage);
    onDamage.Raise(health, float(damage));
    if (health <= 0.f && !isDead) {
        // A death saves the profile from several listeners: one write for all of them.
        Player::SaveBatch saveOnce;
        onDie.Raise();
        isDead = true;
        health = 0.f;
        return true;
    }
    return false;
}

void Health::Heal(int32_t _healAmount) {
    // Hit points set above the maximum (force data, difficulty) are not cut back by a heal.
    if (health >= MaxHealth) return;
    health = std::fmin(health + float(_healAmount), MaxHealth);
}

void Health::SetHealth(int32_t _health) {
    health = float(_health);
}

void Health::IncreaseMaxHealth(int32_t amount) {
    MaxHealth += float(amount);
}

void Health::Reflect(Fields& f) {
    f("health", health, engine::Within(0, 1e7));
}

}  // namespace game
