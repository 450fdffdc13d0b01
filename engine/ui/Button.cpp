/*
 * Turns pointer events and direct calls into click and hold events. Clicks go through Press;
 * pointers and Hold share the counter holds_, so overlapping presses act as one hold.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

Text* Button::label() const {
    const Transform& t = transform();
    return t.ChildCount() > 0 ? t.GetChild(0)->gameObject()->GetComponent<Text>() : nullptr;
}

void Button::Press() {
    if (!IsInteractable()) return;
    // A content call may destroy this button; the Ref then tests false and the member onClick is
    // not touched.
    Ref<Button> self = this;
    onClickCalls.Invoke();
    if (self) onClick.Raise();
}

void Button::Hold(bool down) {
    if (down) {
        if (IsInteractable() && holds_++ == 0) onPointerDown.Raise();
    } else if (holds_ > 0 && --holds_ == 0) {
        onPointerUp.Raise();
    }
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // With two fingers, 0 to 1 raises the event and 1 to 2 is silent.
    if (holds_++ == 0) onPointerDown.Raise();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (holds_ > 0 && --holds_ == 0) onPointerUp.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnDisable() {
    if (holds_ > 0) {
        // Cleared before raising, so a release arriving later finds zero and raises no second up.
        holds_ = 0;
        onPointerUp.Raise();
    }
    Selectable::OnDisable();
}

void Button::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("onClick", onClickCalls);
}

}  // namespace engine
