#pragma once
// What the UI asks the renderer to draw this frame, in order (later items on top). World-space
// items come first and are meant for the 3-D pass; screen items follow, in pixels.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Graphic;
class Text;

enum class UiDrawKind : uint8_t { Rect, Text };
enum class UiSpace : uint8_t { Screen, World };

enum class ImageType : uint8_t { Simple = 0, Filled = 3 };
enum class FillMethod : uint8_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Rect;
    UiSpace space = UiSpace::Screen;
    // Bottom-left, top-left, top-right, bottom-right of the element's rect: pixels for screen
    // items (z unused), world units for world items.
    Vec3 corners[4];
    Color color;              // colour x control tint x canvas-group alpha
    std::string_view sprite;  // address; empty: a plain colour rect
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;  // 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;
    const Text* text = nullptr;  // Text items: string, size, alignment and style
    float pixelsPerUnit = 1.f;   // canvas units to pixels (font sizes), screen items
    const Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the canvas it belongs to
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
    size_t firstScreenItem = 0;  // items before it are world-space
};

}  // namespace engine
