/*
 * Turns SDL events into the engine's named buttons and axes and into the Pointers state that the
 * UI reads. One frame runs BeginEvents, then Handle for each event, then EndEvents: the first
 * clears the per-frame sums and edges, the second adds to them, the third converts them to axis
 * values. Buttons and Pointers are updated at once inside Handle, while look and wheel movement
 * reach Input only in EndEvents. Held state, such as the look finger, the look buttons and the
 * stick, lives on between frames. The window size must be kept current, since positions and look
 * speed are both computed from it.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Screen.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

constexpr int64_t kMouse = -1;

const char* MouseButtonName(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return "Mouse0";
        case SDL_BUTTON_RIGHT:
            return "Mouse1";
        case SDL_BUTTON_MIDDLE:
            return "Mouse2";
        default:
            return nullptr;
    }
}

// SDL's own button name is put behind a prefix, so SDL's "a" becomes "Gamepad a". A button SDL has
// no name for is dropped.
void SetControllerButton(uint8_t button, bool down) {
    const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button));
    if (!name) return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Gamepad %s", name);
    Input::SetButton(buffer, down);
}

// Pointers (Screen.h) number the mouse -1 and fingers from 0.
int PointerId(int64_t finger) {
    // Keeping the low 30 bits makes the result zero or more, so a finger can never come out as the
    // mouse's -1.
    return int(finger & 0x3fffffff);
}

// Rescales what lies beyond the zone so the output starts at 0 at its edge instead of jumping.
// With zone 0.15, an input of 0.575 gives 0.425 / 0.85 = 0.5, and -0.575 gives -0.5. The zone must
// stay below 1.
float DeadZone(float v, float zone) {
    const float a = std::abs(v);
    if (a <= zone) return 0.f;
    return std::copysign((a - zone) / (1.f - zone), v);
}

}  // namespace

SdlInput::SdlInput() {
    pointers_.reserve(8);
    if (SDL_GetNumTouchDevices() > 0) Screen::touchScreen = true;
}

SdlInput::~SdlInput() {
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

// The floor of 1 keeps the divisions in ToScreen and EndEvents valid when a size arrives as 0.
void SdlInput::SetWindowSize(int width, int height, int drawableWidth, int drawableHeight) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

// Scales window points to drawable pixels and flips y. With a 1280x720 window and a 2560x1440
// drawable, (640, 180) becomes (1280, 1440 - 360) = (1280, 1080).
Vec2 SdlInput::ToScreen(float x, float y) const {
    const float sx = float(drawableWidth_) / float(width_), sy = float(drawableHeight_) / float(height_);
    return {x * sx, float(drawableHeight_) - y * sy};
}

// Finds the pointer or adds it. The reference points into the vector, so a later call that adds
// another pointer may invalidate it.
PointerState& SdlInput::Pointer(int64_t id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return p;
    PointerState& p = pointers_.emplace_back();
    p.id = id;
    return p;
}

void SdlInput::BeginEvents() {
    drag_ = touchDrag_ = Vec2(0.f);
    wheel_ = 0.f;
    // A lifted finger stays for the frame its release is seen in, then goes.
    std::erase_if(pointers_, [](const PointerState& p) { return p.id != kMouse && !p.down; });
    // Runs after the erase, which looks at down alone. A finger that lands and lifts within one
    // frame therefore shows pressed and released together, and is gone at the next BeginEvents.
    for (PointerState& p : pointers_) p.pressed = p.released = false;
}

void SdlInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(c);
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_TEXTINPUT:
            if (Pointers::textInputWanted) Pointers::typedText += e.text.text;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Editing keys go to a focused input field (Backspace repeats while held).
            if (e.type == SDL_KEYDOWN && Pointers::textInputWanted) {
                // Counted ahead of the repeat check below, so a held key with three repeats adds
                // four backspaces but presses its named button once.
                if (e.key.keysym.sym == SDLK_BACKSPACE) ++Pointers::backspaces;
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) Pointers::submitted = true;
            }
            if (e.key.repeat) break;
            // SDL returns an empty name for a key it cannot name; such keys set no button.
            if (const char* name = SDL_GetKeyName(e.key.keysym.sym); name && *name)
                Input::SetButton(name, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as fingers
            Pointer(kMouse).position = ToScreen(float(e.motion.x), float(e.motion.y));
            Pointers::Move(Pointers::kMouse, Pointer(kMouse).position);
            if ((lookButtons_[0] && !mouseOnUi_) || lookButtons_[1])
                drag_ += Vec2(float(e.motion.xrel), float(e.motion.yrel));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also sends mouse events made from touches. Without this check one tap would
            // press both a finger and Mouse0.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (const char* name = MouseButtonName(e.button.button)) Input::SetButton(name, down);
            if (e.button.button == SDL_BUTTON_LEFT) {
                PointerState& p = Pointer(kMouse);
                p.position = ToScreen(float(e.button.x), float(e.button.y));
                (down ? p.pressed : p.released) = true;
                p.down = down;
                lookButtons_[0] = down;
                if (down) {
                    // Decided at the press and kept until the next left press, so a drag that
                    // began on the UI does not start turning the view when the cursor leaves it.
                    // The right button has no such test.
                    mouseOnUi_ = pressOverUi && pressOverUi(p.position);
                    Pointers::Press(Pointers::kMouse, p.position);
                } else {
                    Pointers::Release(Pointers::kMouse, p.position);
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                lookButtons_[1] = down;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports the opposite sign, so it is negated to keep one direction
            // positive. Several wheel events in a frame add up.
            wheel_ += float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const int64_t id = int64_t(e.tfinger.fingerId);
            PointerState& p = Pointer(id);
            // SDL gives finger positions as shares of the window, 0 to 1, so they are first turned
            // into window points for ToScreen.
            p.position = ToScreen(e.tfinger.x * float(width_), e.tfinger.y * float(height_));
            if (e.type == SDL_FINGERDOWN) {
                Screen::touchScreen = true;
                p.down = p.pressed = true;
                Pointers::Press(PointerId(id), p.position);
                // A finger that lands on the UI works the UI only.
                if (lookFinger_ < 0 && !(pressOverUi && pressOverUi(p.position))) lookFinger_ = id;
            } else if (e.type == SDL_FINGERUP) {
                p.down = false;
                p.released = true;
                Pointers::Release(PointerId(id), p.position);
                if (lookFinger_ == id) lookFinger_ = -1;
            } else {
                Pointers::Move(PointerId(id), p.position);
                if (id == lookFinger_) touchDrag_ += Vec2(e.tfinger.dx, e.tfinger.dy);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, but in the removal event below it is an instance id,
            // hence the different lookup.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which);
            if (c) {
                // Taken off the list before closing, so the destructor does not close the same
                // controller again.
                std::erase(controllers_, static_cast<void*>(c));
                SDL_GameControllerClose(c);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = float(e.caxis.value) / 32767.f;
            // SDL reports an axis only when it changes, so the last value is kept across frames
            // and a stick held still goes on turning the view.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) stick_.x = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) stick_.y = v;
            for (int t = 0; t < 2; ++t) {
                if (e.caxis.axis != (t == 0 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT))
                    continue;
                const bool pressed = v > 0.5f;
                // Input hears of a trigger only when it crosses the half-way point: a raw 16383 is
                // still up and 16384 is down.
                if (pressed != triggers_[t]) {
                    triggers_[t] = pressed;
                    Input::SetButton(t == 0 ? "Gamepad lefttrigger" : "Gamepad righttrigger", pressed);
                }
            }
            break;
        }
        default:
            break;
    }
}

void SdlInput::EndEvents() {
#ifdef __ANDROID__
    // The on-screen keyboard shows while an input field has the focus.
    if (Pointers::textInputWanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (Pointers::textInputWanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
#endif
    // Screen y grows downward; looking up is a positive LookY.
    const float perPoint = lookScale * 1080.f / float(height_);
    Vec2 look = drag_ * perPoint + touchDrag_ * Vec2(float(width_), float(height_)) * perPoint;
    look += Vec2(DeadZone(stick_.x, stickDeadZone), DeadZone(stick_.y, stickDeadZone)) * stickLookSpeed;
    // The axes are set every frame, zero included, so a finished drag does not leave its last
    // value behind.
    Input::SetAxis(kLookX, look.x);
    Input::SetAxis(kLookY, -look.y);
    Input::SetAxis(kMouseWheel, wheel_);
}

}  // namespace engine
