/*
 * Keeps the pointer and selection state of a control and turns it into a look on the target
 * graphic. Pointer events only set flags or move the selection; UiRefresh later derives one state
 * from them and applies a tint or a sprite. Enabled controls are held in a shared registry, which
 * OnEnable and OnDisable maintain and All exposes.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Created on first use, so it exists however early a control is enabled.
std::vector<Ref<Selectable>>& Registry() {
    static std::vector<Ref<Selectable>> all;
    return all;
}

// Alpha is scaled too, and nothing is clamped: an alpha of 0.5 with a multiplier of 2 becomes 1.
Color Scaled(const Color& c, float m) {
    return Color{c.r * m, c.g * m, c.b * m, c.a * m};
}

}  // namespace

void Selectable::ColorBlock::Reflect(Fields& f) {
    f("normalColor", normalColor);
    f("highlightedColor", highlightedColor);
    f("pressedColor", pressedColor);
    f("selectedColor", selectedColor);
    f("disabledColor", disabledColor);
    f("colorMultiplier", colorMultiplier);
}

void Selectable::SpriteState::Reflect(Fields& f) {
    f("highlightedSprite", highlightedSprite);
    f("pressedSprite", pressedSprite);
    f("selectedSprite", selectedSprite);
    f("disabledSprite", disabledSprite);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

// Selection is held per object, so the comparison is with the game object, not with this
// component.
bool Selectable::IsSelected() const {
    return EventSystem::currentSelected() == gameObject();
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.Get());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

// A press on a control that is not interactable leaves no trace, so it does not turn into a
// pressed look if the control becomes interactable while held.
void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    EventSystem::SetSelected(gameObject());
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
}

void Selectable::UiRefresh() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    enum { Normal, Highlighted, Pressed, Selected, Disabled } state = Normal;
    // The first match wins: a selected control under the pointer shows Selected, and a press
    // dragged outside loses Pressed until the pointer returns.
    if (!IsInteractable())
        state = Disabled;
    else if (IsPressed())
        state = Pressed;
    else if (IsSelected())
        state = Selected;
    else if (IsHighlighted())
        state = Highlighted;

    if (transition == Transition::ColorTint) {
        const Color& c = state == Disabled      ? colors.disabledColor
                         : state == Pressed     ? colors.pressedColor
                         : state == Selected    ? colors.selectedColor
                         : state == Highlighted ? colors.highlightedColor
                                                : colors.normalColor;
        g->SetStateTint(Scaled(c, colors.colorMultiplier));
    } else {
        // White takes away a tint left from before the transition was changed.
        g->SetStateTint(Color{1.f, 1.f, 1.f, 1.f});
    }
    if (transition == Transition::SpriteSwap) {
        if (Image* img = image()) {
            // A named static rather than a temporary lets s bind to one of the strings without a
            // copy.
            static const std::string kNone;
            const std::string& s = state == Disabled      ? spriteState.disabledSprite
                                   : state == Pressed     ? spriteState.pressedSprite
                                   : state == Selected    ? spriteState.selectedSprite
                                   : state == Highlighted ? spriteState.highlightedSprite
                                                          : kNone;
            if (img->overrideSprite != s) img->overrideSprite = s;
        }
    }
}

// Returns the live list after dropping references that have become null. Enabling or disabling a
// control while iterating changes the vector and invalidates the iterators.
const std::vector<Ref<Selectable>>& Selectable::All() {
    std::erase_if(Registry(), [](const Ref<Selectable>& s) { return !s; });
    return Registry();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UiSystem::Install();
    Registry().push_back(this);
}

void Selectable::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Selectable>& s) { return !s || s.Get() == this; });
    // Cleared here so that a control disabled under a held pointer does not come back highlighted
    // or pressed.
    pointerInside_ = false;
    pointerDown_ = false;
    if (IsSelected()) EventSystem::SetSelected(nullptr);
    if (Graphic* g = targetGraphic.Get()) g->SetStateTint(Color{1.f, 1.f, 1.f, 1.f});
    if (Image* img = image()) img->overrideSprite.clear();
}

void Selectable::Reflect(Fields& f) {
    f("interactable", interactable);
    f("transition", transition);
    f("targetGraphic", targetGraphic);
    f("colors", colors);
    f("spriteState", spriteState);
}

}  // namespace engine
