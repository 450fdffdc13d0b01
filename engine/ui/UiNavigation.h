#pragma once
// Focus for a gamepad or the arrow keys: the event system's selection moves between the
// controls on screen to the nearest one in a direction, and the focused control is pressed as a
// click or a finger would press it. A control can take the focus when it is interactable and
// active on a screen-space canvas, on screen, and the topmost UI element at its centre (a panel
// drawn over it hides it from the focus as it would from a finger).
//
// The focus is shown (FocusFrame) only while it is being driven: any move or press through here
// shows it, a pointer's press hides it again, so mouse and touch players never see it.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Selectable;

class UiNavigation {
public:
    enum class Direction : uint8_t { Up, Down, Left, Right };

    // The focused control, when it can still take the focus; else null.
    static Selectable* Focused();
    static bool CanFocus(Selectable& control);
    // Focuses `control` (null clears the focus); `show` makes the focus visible.
    static void Focus(Selectable* control, bool show = false);
    // To the nearest focusable control in the direction; with nothing focused, to the one
    // nearest the screen's centre. False when there is none to go to.
    static bool Move(Direction direction);
    // A press of the focused control: Down starts holding it (a fire button's pointer-down),
    // Up lets go and clicks it, as a finger lifted on it does. False when nothing is focused.
    static bool SubmitDown();
    static bool SubmitUp();
    // Down and up at once.
    static bool Submit();

    static bool Shown() { return shown_; }
    static void Hide() { shown_ = false; }

    // The control's rect in screen pixels (bottom-left origin).
    static bool ScreenRect(Selectable& control, Vec2& min, Vec2& max);

private:
    static inline bool shown_ = false;
};

}  // namespace engine
