/*
 * Drives the SDL input translator with hand-made events and reads the result through the engine's
 * input axes and buttons. One call to Frame stands for one frame: the events go in between a begin
 * and an end, then the engine's input moves on to them, so a test reads the values of that frame.
 * Look and wheel movement belongs to the frame it came in, while held buttons, fingers and the
 * stick carry over.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlInput.h"

namespace {

using engine::Input;
using engine::SdlInput;

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset(1);
        Input::Reset();
        input.SetWindowSize(960, 540, 1920, 1080);  // a high-DPI window: two pixels per point
    }
    void TearDown() override { Input::Reset(); }

    // One frame of events, as the window pumps them.
    void Frame(std::initializer_list<SDL_Event> events) {
        input.BeginEvents();
        for (const SDL_Event& e : events) input.Handle(e);
        input.EndEvents();
        Input::BeginFrame();
    }
    static SDL_Event Button(bool down, uint8_t button, int x = 100, int y = 100) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int dx, int dy, uint32_t which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        e.motion.which = which;
        return e;
    }
    // SDL gives finger positions and movement as fractions of the window, with y growing downward.
    static SDL_Event Finger(uint32_t type, int64_t id, float x, float y, float dx = 0, float dy = 0) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y, e.tfinger.dx = dx, e.tfinger.dy = dy;
        return e;
    }
    static SDL_Event Key(bool down, SDL_Keycode key) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        return e;
    }

    SdlInput input;
};

TEST_F(SdlInputTest, DraggingLooksByTheDistanceOfThisFrameOnly) {
    // 540 points tall is half the reference height: each point counts twice.
    const float perPoint = input.lookScale * 2.f;
    Frame({Motion(30, 0)});
    EXPECT_EQ(Input::GetAxis("LookX"), 0.f) << "moving without a button held does not look";

    // The press comes before the motion, so both motions count: 30 + 10 = 40 points. SDL's y grows
    // downward, which is why -10 reads as +10.
    Frame({Button(true, SDL_BUTTON_LEFT), Motion(30, -10), Motion(10, 0)});
    EXPECT_FLOAT_EQ(Input::GetAxis("LookX"), 40.f * perPoint);
    EXPECT_FLOAT_EQ(Input::GetAxis("LookY"), 10.f * perPoint) << "dragging up looks up";
    EXPECT_TRUE(Input::GetButtonDown("Mouse0"));

    Frame({});
    EXPECT_EQ(Input::GetAxis("LookX"), 0.f) << "a held, still mouse turns nothing";
    EXPECT_TRUE(Input::GetButton("Mouse0"));
    EXPECT_FALSE(Input::GetButtonDown("Mouse0"));

    // Here the release comes first, so the 50 points after it are no longer a drag.
    Frame({Button(false, SDL_BUTTON_LEFT), Motion(50, 0)});
    EXPECT_EQ(Input::GetAxis("LookX"), 0.f);
    EXPECT_TRUE(Input::GetButtonUp("Mouse0"));

    Frame({Button(true, SDL_BUTTON_RIGHT), Motion(-8, 0)});
    EXPECT_FLOAT_EQ(Input::GetAxis("LookX"), -8.f * perPoint) << "the right button drags too";
}

TEST_F(SdlInputTest, WheelNotchesCountForTheirFrameOnly) {
    auto wheel = [](int y, uint32_t direction = SDL_MOUSEWHEEL_NORMAL, uint32_t which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = direction;
        e.wheel.which = which;
        return e;
    };
    Frame({wheel(1), wheel(2)});
    EXPECT_EQ(Input::GetAxis(SdlInput::kMouseWheel), 3.f);
    Frame({});
    EXPECT_EQ(Input::GetAxis(SdlInput::kMouseWheel), 0.f) << "a wheel at rest scrolls nothing";
    Frame({wheel(1, SDL_MOUSEWHEEL_FLIPPED)});
    EXPECT_EQ(Input::GetAxis(SdlInput::kMouseWheel), -1.f) << "a flipped report is turned back";
    Frame({wheel(4, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(Input::GetAxis(SdlInput::kMouseWheel), 0.f) << "a wheel made from touches: the fingers drag already";
}

TEST_F(SdlInputTest, TheFirstFingerDragsAndTouchMiceAreNotCountedTwice) {
    const float perPoint = input.lookScale * 2.f;
    // Positions come out in drawable pixels from the bottom left: 0.5 * 1920 = 960 across, and (1
    // - 0.9) * 1080 = 108 up.
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_TRUE(input.pointers()[0].pressed);
    EXPECT_FLOAT_EQ(input.pointers()[0].position.x, 960.f) << "drawable pixels";
    EXPECT_FLOAT_EQ(input.pointers()[1].position.y, 108.f) << "from the bottom";

    // Finger 7 went down first and steers: 0.1 of 960 points is 96. SDL can report the same touch
    // as a mouse motion too, marked SDL_TOUCH_MOUSEID; counting it would double the turn to 192.
    Frame({Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f, 0.1f, 0.f), Finger(SDL_FINGERMOTION, 8, 0.9f, 0.7f, 0.f, -0.2f),
           Motion(96, 0, SDL_TOUCH_MOUSEID)});
    EXPECT_FLOAT_EQ(Input::GetAxis("LookX"), 96.f * perPoint);  // a tenth of 960 points
    EXPECT_EQ(Input::GetAxis("LookY"), 0.f) << "the second finger does not look";

    Frame({Finger(SDL_FINGERUP, 7, 0.6f, 0.5f)});
    EXPECT_TRUE(input.pointers()[0].released);
    // Finger 8 is still down and moving, yet it does not take over the look; the released finger
    // has left the list by this frame.
    Frame({Finger(SDL_FINGERMOTION, 8, 0.9f, 0.7f, 0.1f, 0.f)});
    EXPECT_EQ(input.pointers().size(), 1u) << "a lifted finger goes after its release was seen";
    EXPECT_EQ(Input::GetAxis("LookX"), 0.f) << "the look finger is not handed over mid-drag";
}

TEST_F(SdlInputTest, KeysBecomeNamedButtonsWithOneFrameEdges) {
    Frame({Key(true, SDLK_z)});
    EXPECT_TRUE(Input::GetButtonDown("Z"));
    EXPECT_TRUE(Input::GetButton("Z"));
    // SDL sends key-down again while a key is held, marked by repeat; the key stays held but gets
    // no second press edge.
    SDL_Event repeat = Key(true, SDLK_z);
    repeat.key.repeat = 1;
    Frame({repeat});
    EXPECT_FALSE(Input::GetButtonDown("Z")) << "key repeat is not a new press";
    Frame({Key(false, SDLK_z), Key(true, SDLK_SPACE)});
    EXPECT_TRUE(Input::GetButtonUp("Z"));
    EXPECT_FALSE(Input::GetButton("Z"));
    EXPECT_TRUE(Input::GetButtonDown("Space"));
}

TEST_F(SdlInputTest, TheRightStickLooksPerFrameBeyondItsDeadZone) {
    auto axis = [](uint8_t which, int16_t value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        return e;
    };
    Frame({axis(SDL_CONTROLLER_AXIS_RIGHTX, 3000)});
    EXPECT_EQ(Input::GetAxis("LookX"), 0.f) << "inside the dead zone";
    // Full deflection reaches exactly stickLookSpeed, so the dead zone takes nothing from the top
    // of the range. The y axis is negative when pushed up and is turned round.
    Frame({axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), axis(SDL_CONTROLLER_AXIS_RIGHTY, -32767)});
    EXPECT_FLOAT_EQ(Input::GetAxis("LookX"), input.stickLookSpeed);
    EXPECT_FLOAT_EQ(Input::GetAxis("LookY"), input.stickLookSpeed) << "stick up looks up";
    // SDL reports an axis when it changes, so a frame without events has to use the last value.
    Frame({});
    EXPECT_FLOAT_EQ(Input::GetAxis("LookX"), input.stickLookSpeed) << "a held stick keeps turning";
    Frame({axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000)});
    EXPECT_TRUE(Input::GetButtonDown("Gamepad righttrigger"));
}

}  // namespace
