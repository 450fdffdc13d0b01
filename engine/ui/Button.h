#pragma once
// A clickable control. Listeners added in code go to `onClick` (Add, Remove one, Clear for all);
// calls wired in content ("onClick" in the file) run first and are not removed by Clear.
// onPointerDown / onPointerUp report holding the control (a fire button): down when the first
// pointer presses it while it is interactable, up when the last such pointer lets go, also
// when the control stops being interactable or is switched off while held.

#include <string_view>

#include "engine/assets/SceneEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class Button : public Selectable {
public:
    Event<> onClick;
    SceneEventList onClickCalls;  // "onClick" in content
    Event<> onPointerDown;
    Event<> onPointerUp;

    // The label: the text of the first child.
    Text* label() const;
    // A click as a pointer gives it: nothing unless active and interactable.
    void Press();
    // Holding it from something other than a pointer (the gamepad's focus): the same
    // onPointerDown / onPointerUp as a finger, counted with the fingers.
    void Hold(bool down);

    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClick; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "Button"; }
    void Reflect(Fields& f) override;

private:
    int holds_ = 0;  // pointers holding it since an interactable press
};

}  // namespace engine
