#pragma once
// The floating health bar over a unit or target ("Force_Health_Ui"): the bar's value, its
// tint by side, and facing the main camera.

#include <string_view>

#include "Common.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class HealthUi : public Component {
public:
    Ref<engine::Slider> slider;
    Ref<engine::Image> SliderFill;
    Ref<engine::Text> text;
    Ref<GameObject> Target;  // the main camera's object
    float MaxHealth = 100.f;
    float value = 1.f;  // fill, 0 to 1
    Color SliderColor{1.f, 1.f, 1.f, 1.f};

    // Subscribed to the owner's health damage event.
    void DamageChange(float health, float amount);

    void Start() override;
    void Update() override;

    std::string_view ClassName() const override { return "HealthUi"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
