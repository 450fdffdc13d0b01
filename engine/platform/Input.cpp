/*
 * Keeps named axes and buttons in flat lists inside one shared state and answers reads by name.
 * SetButton records an edge as pending, and BeginFrame, run by the hook that Install adds, moves
 * it into the flags GetButtonDown and GetButtonUp read. Press skips that path and raises the
 * button's listeners directly. Nothing here locks, so callers must share one thread.
 */
#include "engine/platform/Input.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Axis {
    std::string name;
    float value = 0.f;
};

struct Button {
    std::string name;
    bool held = false;
    bool pendingDown = false, pendingUp = false;  // since the last frame start
    bool down = false, up = false;                // of this frame
};

struct Listeners {
    std::string name;
    // On the heap, so the reference Pressed hands out stays valid when the list grows and moves
    // its entries.
    std::unique_ptr<Event<bool>> event = std::make_unique<Event<bool>>();
};

// Few names, read every frame: a flat list searched in place allocates nothing.
struct State {
    std::vector<Axis> axes;
    std::vector<Button> buttons;
    std::vector<Listeners> listeners;
    int hook = 0;
};

State& S() {
    static State s;
    return s;
}

template <class T>
T* Find(std::vector<T>& list, std::string_view name) {
    for (T& item : list)
        if (item.name == name) return &item;
    return nullptr;
}

// The reference points into the vector; adding another button may invalidate it.
Button& FindOrAdd(std::vector<Button>& buttons, std::string_view name) {
    if (Button* b = Find(buttons, name)) return *b;
    return buttons.emplace_back(Button{std::string(name)});
}

}  // namespace

void Input::Install() {
    State& s = S();
    // The id alone proves nothing once the engine's hooks were cleared, so the engine is asked
    // too.
    if (s.hook && Engine::HasHook(s.hook)) return;
    s.hook = Engine::AddHook(FrameHook::FrameStart, [] { BeginFrame(); });
}

float Input::GetAxis(std::string_view name) {
    const Axis* a = Find(S().axes, name);
    return a ? a->value : 0.f;
}

void Input::SetAxis(std::string_view name, float value) {
    State& s = S();
    if (Axis* a = Find(s.axes, name))
        a->value = value;
    else
        s.axes.push_back(Axis{std::string(name), value});
}

bool Input::GetButton(std::string_view name) {
    const Button* b = Find(S().buttons, name);
    return b && b->held;
}

bool Input::GetButtonDown(std::string_view name) {
    const Button* b = Find(S().buttons, name);
    return b && b->down;
}

bool Input::GetButtonUp(std::string_view name) {
    const Button* b = Find(S().buttons, name);
    return b && b->up;
}

void Input::SetButton(std::string_view name, bool down) {
    Button& b = FindOrAdd(S().buttons, name);
    // A repeat of the current state makes no edge.
    if (b.held == down) return;
    // Both edges can wait together: down then up between two frames leaves held false, yet the
    // next frame reports down and up.
    b.held = down;
    (down ? b.pendingDown : b.pendingUp) = true;
}

void Input::Press(std::string_view name, bool down) {
    State& s = S();
    Button& b = FindOrAdd(s.buttons, name);
    if (b.held == down) return;
    b.held = down;
    // Raised last, since a handler may add buttons and so invalidate b.
    if (Listeners* l = Find(s.listeners, name)) l->event->Raise(down);
}

Event<bool>& Input::Pressed(std::string_view name) {
    State& s = S();
    if (Listeners* l = Find(s.listeners, name)) return *l->event;
    s.listeners.push_back(Listeners{std::string(name)});
    return *s.listeners.back().event;
}

void Input::Reset() {
    State& s = S();
    for (Axis& a : s.axes) a.value = 0.f;
    for (Button& b : s.buttons) b = Button{std::move(b.name)};
}

void Input::BeginFrame() {
    for (Button& b : S().buttons) {
        // Overwritten on every frame, which is what ends an edge after one.
        b.down = b.pendingDown;
        b.up = b.pendingUp;
        b.pendingDown = b.pendingUp = false;
    }
}

}  // namespace engine
