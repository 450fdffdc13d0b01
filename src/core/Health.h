#pragma once
// Hit points of anything that can be hit. Damage arrives as whole points; the death is
// announced once.

#include <cstdint>
#include <string_view>

#include "Common.h"

namespace game {

class IDamager;

class Health : public Component {
public:
    float health = 100.f;   // may dip below 0 until the death is handled
    float MaxHealth = 0.f;  // taken from `health` when the component is created
    float ShieldMultiplier = 1.f;
    bool isDead = false;

    Event<> onDie;
    Event<float, float> onDamage;  // (new health, damage taken)

    // True when this call killed the owner. The damager is for the damage model only.
    bool TakeDamage(int32_t damage, IDamager* Damager = nullptr);
    void Heal(int32_t _healAmount);
    void SetHealth(int32_t _health);         // MaxHealth stays
    void IncreaseMaxHealth(int32_t amount);  // health stays

    float HealthAmount() const { return health < 0.f ? 0.f : health; }
    void SetHealthAmount(float v) { health = v; }
    bool isHealthFull() const { return health == MaxHealth; }

    void Awake() override;

    std::string_view ClassName() const override { return "Health"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
