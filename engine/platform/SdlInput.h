#pragma once
// Feeds Input from SDL events: mouse drags and touch drags become the "LookX"/"LookY" axes
// (per frame, in drag distance, not scaled by frame time), keys and mouse buttons become named
// buttons, and a game controller's right stick and buttons do the same. The mouse and the
// fingers are also written to Pointers (engine/core/Screen.h), which the UI's event system
// reads, and so are typed text, Backspace and Enter while an input field has the focus. The window calls it; tests hand
// it events directly.
//
// Button names: keys by SDL's key name ("Z", "Space", "Escape", "Left"), mouse buttons
// "Mouse0" (left), "Mouse1" (right), "Mouse2" (middle), controller buttons "Gamepad a",
// "Gamepad b", "Gamepad start", ..., and "Gamepad lefttrigger" / "Gamepad righttrigger".

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

// A mouse or a finger, in drawable pixels from the bottom left (screen points).
struct PointerState {
    int64_t id = 0;  // -1 the mouse, else the finger
    Vec2 position{0.f};
    bool down = false;
    bool pressed = false, released = false;  // this frame
};

class SdlInput {
public:
    static constexpr const char* kLookX = "LookX";
    static constexpr const char* kLookY = "LookY";
    // Mouse-wheel notches turned this frame, away from the user positive.
    static constexpr const char* kMouseWheel = "MouseWheel";

    // Axis units per pixel of drag on a screen 1080 pixels tall (other sizes scale to match,
    // so a drag across the same share of the screen turns as far).
    float lookScale = 0.25f;
    // Axis units per frame with the stick held fully over.
    float stickLookSpeed = 4.f;
    float stickDeadZone = 0.15f;

    // Whether a press at this screen point lands on the UI; the app installs the UI's hit
    // test. Such a press (left mouse button or finger) goes to the UI alone: its drag does not
    // turn the view. Null: no press is on the UI. A look area drawn on the HUD should not be
    // a raycast target, so drags over it still turn the view.
    bool (*pressOverUi)(Vec2 screenPoint) = nullptr;

    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Window points and drawable pixels differ on high-DPI screens.
    void SetWindowSize(int width, int height, int drawableWidth, int drawableHeight);
    // Around one frame's events: Begin clears the frame's drag and edges, End sets the axes.
    void BeginEvents();
    void Handle(const SDL_Event& event);
    void EndEvents();

    const std::vector<PointerState>& pointers() const { return pointers_; }

private:
    PointerState& Pointer(int64_t id);
    Vec2 ToScreen(float x, float y) const;  // window points, top left origin
    void OpenController(int deviceIndex);

    std::vector<PointerState> pointers_;
    Vec2 drag_{0.f};                        // window points (mouse) this frame
    Vec2 touchDrag_{0.f};                   // share of the window (touch) this frame
    int64_t lookFinger_ = -1;               // the finger that drags the view
    bool lookButtons_[2] = {false, false};  // left, right: either drags the view
    bool mouseOnUi_ = false;                // the left button went down on the UI
    Vec2 stick_{0.f};
    float wheel_ = 0.f;
    bool triggers_[2] = {false, false};
    std::vector<void*> controllers_;  // SDL_GameController
    int width_ = 1280, height_ = 720, drawableWidth_ = 1280, drawableHeight_ = 720;
};

}  // namespace engine
