/*
 * Holds a flag and shows it by fading a graphic in or out; clicks go through SetIsOn, which raises
 * the event on a change, while loading uses the silent setter.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (Graphic* g = graphic.Get()) g->SetFadeAlpha(on ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UiRefresh() {
    Selectable::UiRefresh();
    // Repeated so that a graphic assigned later also matches the flag.
    if (Graphic* g = graphic.Get()) g->SetFadeAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("graphic", graphic);
    bool on = isOn_;
    f("isOn", on);
    if (f.Reading()) SetIsOnWithoutNotify(on);
}

}  // namespace engine
