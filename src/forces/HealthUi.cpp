/*
 * Turns the owner's health into a bar fill and lists the bar's content fields.
 */
#include "forces/HealthUi.h"

namespace game {

void HealthUi::DamageChange(float health, float amount) {
    (void)amount;
    // 30 of 120 gives 0.25; a MaxHealth of 0 gives an empty bar, not a division by zero.
    value = MaxHealth > 0.f ? health / MaxHealth : 0.f;
}

void HealthUi::Reflect(Fields& f) {
    f("MaxHealth", MaxHealth);
    f("SliderColor", SliderColor);
}

}  // namespace game
