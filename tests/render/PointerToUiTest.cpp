// The window's pointers reach the UI: synthetic SDL mouse and touch events go through SdlInput
// into the event system, and a press that lands on the UI does not also turn the view.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::SdlInput;
using engine::Vec2;

// Counts drags and where they went, in screen pixels.
class DragPad : public engine::Component, public engine::IPointerHandler {
public:
    // The mask names the three events overridden below; keep the two in step.
    uint32_t HandledPointerEvents() const override { return engine::kBeginDrag | engine::kDrag | engine::kEndDrag; }
    void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
    // Deltas are summed, so the total is the drag's full length however many frames it took.
    void OnDrag(engine::PointerEventData& e) override { moved += e.delta; }
    void OnEndDrag(engine::PointerEventData&) override { ++ends; }
    int begins = 0, ends = 0;
    Vec2 moved{0.f};
};

// A 640 x 480 screen with a button at the upper right and a drag pad at the lower left, driven by
// made-up SDL events. Tests give positions in window points from the top left, while the UI is
// laid out in drawable pixels from the bottom left: point (250, 50) is pixel (500, 380), on the
// button.
class PointerToUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset(2);
        Input::Reset();
        Input::Install();
        engine::Pointers::Clear();
        engine::Screen::width = 640;
        engine::Screen::height = 480;
        input.SetWindowSize(320, 240, 640, 480);  // high DPI: two pixels per window point
        // Tells SdlInput whether a point lies on the UI; one raycast hit is enough.
        input.pressOverUi = [](Vec2 p) { return !engine::UiRaycast(p).empty(); };

        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        // The button covers drawable pixels x 400..600, y 300..460 (from the bottom): window
        // points x 200..300, y 10..90 (from the top).
        GameObject* b = Place(root, {400, 300}, {200, 160});
        b->AddComponent<engine::Image>();
        button = b->AddComponent<engine::Button>();
        button->onClick.Add([this] { ++clicks; });
        // A drag pad at drawable x 0..200, y 0..200: window points x 0..100, y 140..240.
        GameObject* p = Place(root, {0, 0}, {200, 200});
        p->AddComponent<engine::Image>();
        pad = p->AddComponent<DragPad>();
    }
    void TearDown() override {
        // Pointers, screen size, input and world are global and outlive the fixture, so they are
        // reset for the tests that follow.
        engine::Pointers::Clear();
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        Input::Reset();
        Engine::Reset(0);
    }
    static GameObject* Place(GameObject* parent, Vec2 min, Vec2 size) {
        GameObject* go = GameObject::Create("Element", &parent->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        // With anchors and pivot at the lower-left corner, anchoredPosition is the element's own
        // lower-left corner within its parent and sizeDelta is its size.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.f);
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return go;
    }

    // One frame: the window's events, then the engine step (the event system runs in it).
    void Frame(std::initializer_list<SDL_Event> events) {
        input.BeginEvents();
        for (const SDL_Event& e : events) input.Handle(e);
        input.EndEvents();
        // Read between the events and the step, so the value is what this frame's events produced.
        lookX = Input::GetAxis("LookX");
        Engine::Step(1.f / 60.f);
    }
    static SDL_Event Mouse(uint32_t type, int x, int y, int dx = 0, int dy = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        return e;
    }
    static SDL_Event Finger(uint32_t type, float x, float y, float dx = 0, float dy = 0) {
        SDL_Event e{};
        e.type = type;
        // The same id for down, motion and up makes them one contact.
        e.tfinger.fingerId = 3;
        // SDL gives touch positions and movements as fractions of the window, so window points are
        // divided by its 320 x 240 size: x = 250 becomes about 0.78.
        e.tfinger.x = x / 320.f, e.tfinger.y = y / 240.f, e.tfinger.dx = dx / 320.f, e.tfinger.dy = dy / 240.f;
        return e;
    }
    // Press at (x, y), drag by (dx, 0) over two frames, release: with the mouse or a finger.
    void Gesture(bool touch, int x, int y, int dx) {
        auto down = [&](int px) {
            return touch ? Finger(SDL_FINGERDOWN, float(px), float(y)) : Mouse(SDL_MOUSEBUTTONDOWN, px, y);
        };
        auto move = [&](int px, int d) {
            return touch ? Finger(SDL_FINGERMOTION, float(px), float(y), float(d), 0)
                         : Mouse(SDL_MOUSEMOTION, px, y, d, 0);
        };
        auto up = [&](int px) {
            return touch ? Finger(SDL_FINGERUP, float(px), float(y)) : Mouse(SDL_MOUSEBUTTONUP, px, y);
        };
        // The press gets a frame to itself, so it is handled before any movement arrives.
        Frame({down(x)});
        // Cleared after the press, so the maximum covers only the two moves of this gesture.
        maxLook = 0.f;
        Frame({move(x + dx / 2, dx / 2)});
        maxLook = std::max(maxLook, std::abs(lookX));
        // Moves by the remainder, not by dx / 2 again: a drag of 3 goes 1, then 2, and still adds
        // up.
        Frame({move(x + dx, dx - dx / 2)});
        maxLook = std::max(maxLook, std::abs(lookX));
        Frame({up(x + dx)});
        // One more step without input, so the caller checks only after the release has had time to
        // take effect.
        Frame({});
    }

    SdlInput input;
    engine::Button* button = nullptr;
    DragPad* pad = nullptr;
    int clicks = 0;
    // lookX is the axis in the latest frame; maxLook is its largest size, in either direction,
    // during a gesture's moves.
    float lookX = 0.f, maxLook = 0.f;
};

TEST_F(PointerToUiTest, TapsClickTheButtonAndPressesOnTheUiDoNotTurnTheView) {
    struct Case {
        bool touch;
        int x, y, dx;
        int clicks;
        bool turns;
        const char* what;
    };
    // Point (150, 120) is pixel (300, 240), in the gap between pad and button. In the last case
    // the finger goes from pixel x 420 to 300, past the button's left edge at 400, so the release
    // must not click.
    for (const Case& c : {Case{false, 250, 50, 0, 1, false, "mouse click on the button"},
                          Case{true, 250, 50, 0, 1, false, "tap on the button"},
                          Case{false, 210, 50, 3, 1, false, "a small wobble stays a click and turns nothing"},
                          Case{false, 150, 120, 40, 0, true, "a drag off the UI turns the view"},
                          Case{true, 150, 120, 40, 0, true, "so does a finger"},
                          Case{true, 210, 50, -60, 0, false, "dragging off the button: no click, no turn"}}) {
        clicks = 0;
        Gesture(c.touch, c.x, c.y, c.dx);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(maxLook > 0.f, c.turns) << c.what;
    }
}

TEST_F(PointerToUiTest, DragsReachTheHandlerInDrawablePixels) {
    for (bool touch : {false, true}) {
        // Both passes use the same pad, so its counts start again.
        pad->begins = pad->ends = 0;
        pad->moved = Vec2(0.f);
        // The drag runs from pixel (80, 80) to (140, 80) and so stays on the pad throughout.
        Gesture(touch, 40, 200, 30);  // 30 window points is 60 drawable pixels
        EXPECT_EQ(pad->begins, 1) << touch;
        EXPECT_EQ(pad->ends, 1) << touch;
        EXPECT_NEAR(pad->moved.x, 60.f, 0.5f) << touch;
        EXPECT_EQ(maxLook, 0.f) << "the pad took the drag; the view stays";
    }
}

TEST_F(PointerToUiTest, TypingReachesTheFocusedInputField) {
    // Frees the spot: the field takes over the button's rect and has to be what the click hits.
    button->gameObject()->SetActive(false);
    GameObject* root = pad->transform().Parent()->gameObject();
    GameObject* f = Place(root, {400, 300}, {200, 160});  // where the button was
    f->AddComponent<engine::Image>();
    GameObject* label = Place(f, {0, 0}, {200, 160});
    label->SetName("Text");
    label->AddComponent<engine::Text>();
    auto* field = f->AddComponent<engine::InputField>();
    std::string ended;
    field->onEndEdit.Add([&](const std::string& s) { ended = s; });
    auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL's text buffer has a fixed size, and snprintf cuts longer input to fit. The Persian
        // letters take two bytes each in UTF-8, so the four-letter word needs 8 and a terminator.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        return e;
    };
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    };
    Frame({text("x")});
    // Without this extra frame, an empty field could just mean that the text had not arrived yet.
    Frame({});
    EXPECT_EQ(field->text(), "") << "nothing is typed into a field without the focus";
    Gesture(false, 250, 50, 0);  // a click focuses it
    ASSERT_TRUE(field->isFocused());
    // Two text events in one frame must both arrive, in order; the backspace then takes off the
    // "!" alone.
    Frame({text("سلام"), text("!")});
    Frame({key(SDLK_BACKSPACE)});
    Frame({});
    EXPECT_EQ(field->text(), "سلام");
    Frame({key(SDLK_RETURN)});
    Frame({});
    EXPECT_EQ(ended, "سلام");
}

}  // namespace
