#pragma once
// Pictures of real models for the UI: each subject (a look built of mesh renderers) is drawn
// once, alone, through a parallel camera into a cell of one RGBA atlas, which is kept for the
// run. A UI image whose sprite address has a cell here shows that picture (tinted by the
// element's colour, in the same batch as every other rect); any other address, and every
// address when nothing was drawn (headless, no pixels), keeps its SpriteAtlas shape.
// A subject may instead name an earlier one (`sameAs`): it shows that picture, and with a
// mark (a SpriteAtlas shape on a dark badge in the cell's corner) a copy of it, so several
// addresses that share a model stay told apart. The stage is drawn alone: whatever else is
// loaded (a battle with its sun) is left out of the pictures.
//
//     std::vector<IconAtlas::Subject> subjects = ...;  // the game says what to draw
//     IconAtlas::Render(subjects);                      // once, with a window's backend

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class GameObject;

class IconAtlas {
public:
    static constexpr int kCell = 128;  // pixels
    static constexpr int kColumns = 8;
    static constexpr float kPitch = 20.f;  // the default view's, a little from above

    struct Mark {
        SpriteShape shape = SpriteShape::Plain;  // Plain: no mark
        Color color;
        bool flip = false;  // upside down (an arrow pointing down)
    };
    struct Subject {
        std::string address;         // the sprite address that shows it
        GameObject* root = nullptr;  // active; only its mesh renderers are drawn
        std::string sameAs;          // no root: the picture of this earlier subject (model or copy)
        Mark mark;
        // Degrees the view looks down: a flat thing (an aircraft with long wings) reads better
        // from higher than the default three-quarter view.
        float pitch = kPitch;
    };
    struct Result {
        int drawn = 0;    // models drawn
        int marked = 0;   // copies with a mark
        double ms = 0.0;  // wall time of the whole render
    };
    // Draws each subject alone (the others are switched off for it, then restored) and keeps
    // the atlas; replaces any earlier one. Draws nothing with a backend that gives no pixels.
    static Result Render(std::span<const Subject> subjects);

    // Null when no picture has that address.
    static const SpriteCell* Find(std::string_view address);
    static bool Empty();
    static int width();
    static int height();
    // width x height RGBA, rows bottom first (GL's texture order), straight alpha: opaque on the
    // model, clear around it.
    static const std::vector<uint8_t>& pixels();
    // Rises whenever the pixels change (a backend uploads them again).
    static uint32_t revision();
    static void Clear();
};

}  // namespace engine
