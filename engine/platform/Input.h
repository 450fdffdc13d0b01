#pragma once
// Named input axes and buttons. A backend (the window's mouse, touch and keys) or code (bots,
// headless runs, tests) sets them; game code reads them by name.
//
// Axes hold their value until set again. Buttons are held or not; a press or release becomes
// visible to GetButtonDown/GetButtonUp for the one frame after it was set: input is fed between
// frames (the window loop polls its events before each Engine::Step), and Install() adds the
// frame-start hook that turns those edges into the frame's own.
//
// Code that plays the game itself (the built-in pilot, tests) decides in the middle of a frame,
// after the state it reads was updated; its press, seen only at the next frame start, would
// land a frame after the decision. Press hands it to the button's listeners there and then, as
// the decision's own moment, and sets the held state without an edge, so the frame-start
// readers of the same button do not take it a second time.

#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class Input {
public:
    // Idempotent; installs again after Engine::ClearHooks.
    static void Install();

    // 0 for a name never set.
    static float GetAxis(std::string_view name);
    static void SetAxis(std::string_view name, float value);

    static bool GetButton(std::string_view name);      // held
    static bool GetButtonDown(std::string_view name);  // pressed for this frame
    static bool GetButtonUp(std::string_view name);    // released for this frame
    static void SetButton(std::string_view name, bool down);

    // A press (or release) from code, handled at once by the listeners of `name`; nothing when
    // the button is already in that state.
    static void Press(std::string_view name, bool down);
    // The listeners of Press for one button (what owns its meaning subscribes: a weapon its
    // fire key). The argument is down (true) or up. Kept across Reset; a destroyed owner's
    // handler is skipped.
    static Event<bool>& Pressed(std::string_view name);

    // Every axis to 0, every button up, no edges (fresh worlds, scene tests).
    static void Reset();
    // The frame-start step: edges set since the last one become this frame's.
    static void BeginFrame();
};

}  // namespace engine
