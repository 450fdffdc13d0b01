#pragma once
// The floating health bar over a unit or target ("Force_Health_Ui"). Minimal: it keeps the
// bar's value, colour and visibility; drawing and facing the camera come with the HUD.

#include <string_view>

#include "Common.h"

namespace game {

class HealthUi : public Component {
public:
    float MaxHealth = 100.f;
    float value = 1.f;  // fill, 0 to 1
    Color SliderColor{1.f, 1.f, 1.f, 1.f};

    // Subscribed to the owner's health damage event.
    void DamageChange(float health, float amount);

    std::string_view ClassName() const override { return "HealthUi"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
