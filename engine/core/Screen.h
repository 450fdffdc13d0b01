#pragma once
// The display and the pointers on it, as the platform backend (or code: tests, bots, headless
// runs) reports them. Screen points are pixels with the origin at the bottom-left corner and y
// up; a backend whose window counts y downwards flips it when it writes here.
//
// The UI's event system reads the pointers once per frame in the Input phase. A press is
// counted (`presses`), so a tap that goes down and up between two frames is still seen.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Screen {
    // Headless runs get a portrait phone screen, the shape the game's screens are laid out for.
    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpi = 160.f;
    // The part of the screen clear of notches, rounded corners and system bars, as insets in
    // pixels from each edge (a phone's backend reports them; desktops have none).
    static inline float safeLeft = 0.f, safeTop = 0.f, safeRight = 0.f, safeBottom = 0.f;
    // The player has a touch screen (one is attached, or a finger has touched it): help meant
    // for keyboards hides.
    static inline bool touchScreen = false;
    // Someone looks at the screen. Headless runs clear it: what only shows (bars turned to the
    // camera, arrows at the screen's edge, heat for the thermal view) is then left alone.
    static inline bool watched = true;
};

struct ScreenPointer {
    int id = 0;
    Vec2 position{0.f, 0.f};
    bool down = false;
    uint32_t presses = 0;
    // Written by the UI event system after each frame's pass: the pointer is over a UI element,
    // and its current press began over one (look controls ignore such drags).
    bool overUi = false;
    bool pressBeganOverUi = false;
};

class Pointers {
public:
    static constexpr int kMax = 10;
    // The mouse hovers; touches take part only while they are down.
    static constexpr int kMouse = -1;

    static int Count() { return count_; }
    static ScreenPointer& At(int i) { return list_[i]; }
    static ScreenPointer* Find(int id) {
        for (int i = 0; i < count_; ++i)
            if (list_[i].id == id) return &list_[i];
        return nullptr;
    }

    static void Move(int id, Vec2 position) { Get(id).position = position; }
    static void Press(int id, Vec2 position) {
        ScreenPointer& p = Get(id);
        p.position = position;
        p.down = true;
        ++p.presses;
    }
    static void Release(int id, Vec2 position) {
        ScreenPointer& p = Get(id);
        p.position = position;
        p.down = false;
    }
    static void Clear() {
        count_ = 0;
        ++generation;
    }
    // Moves on with every Clear, so readers know earlier pointers are gone.
    static inline uint32_t generation = 0;

    // Text typed for the focused input field since the last frame; the event system consumes it.
    static inline std::string typedText;
    static inline int backspaces = 0;
    static inline bool submitted = false;
    // True while an input field has the focus (a backend shows the on-screen keyboard).
    static inline bool textInputWanted = false;

private:
    static ScreenPointer& Get(int id) {
        if (ScreenPointer* p = Find(id)) return *p;
        int slot = count_;
        if (slot == kMax) {  // full: reuse a touch that is up
            slot = 0;
            for (int i = 0; i < kMax; ++i)
                if (!list_[i].down && list_[i].id != kMouse) slot = i;
        } else {
            ++count_;
        }
        list_[slot] = ScreenPointer{};
        list_[slot].id = id;
        return list_[slot];
    }

    static inline ScreenPointer list_[kMax]{};
    static inline int count_ = 0;
};

}  // namespace engine
