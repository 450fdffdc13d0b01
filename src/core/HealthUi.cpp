/*
 * Turns health into a slider fill on each damage event, and keeps the bar facing the camera object
 * found once at start.
 */
#include "core/HealthUi.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void HealthUi::DamageChange(float health, float amount) {
    (void)amount;
    // Health 50 of 100 gives 0.5; a MaxHealth of 0 gives an empty bar instead of a division by
    // zero.
    value = MaxHealth > 0.f ? health / MaxHealth : 0.f;
    if (slider) slider->SetValue(value);
}

void HealthUi::Start() {
    if (engine::Camera* cam = engine::Camera::main()) Target = cam->gameObject();
    if (SliderFill) SliderFill->color = SliderColor;
}

void HealthUi::Update() {
    if (!engine::Screen::watched) return;
    if (const GameObject* cam = Target.Get()) transform().LookAt(cam->transform().Position());
}

void HealthUi::Reflect(Fields& f) {
    f("slider", slider);
    f("SliderFill", SliderFill);
    f("text", text);
    f("MaxHealth", MaxHealth);
    f("SliderColor", SliderColor);
}

}  // namespace game
