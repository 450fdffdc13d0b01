#pragma once
// The root of a tree of UI elements. A screen-space canvas covers the screen: its rect is the
// screen size divided by the scale factor (canvas units), and its Transform is placed so that
// its space maps onto screen pixels (origin bottom-left). A world-space canvas is an ordinary
// object in the world whose rect is its own size.
//
// Drawing order: world-space canvases (in the 3-D pass), then screen-space camera canvases,
// then overlay canvases; within each kind by sorting order, then by when they were enabled.
// A nested canvas with overrideSorting draws as a canvas of its own with its own order;
// without it, it is part of its parent canvas. Inside a canvas, elements draw in hierarchy
// order: parents before children, earlier siblings before later ones.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    // Canvas units to pixels for a root screen-space canvas. A CanvasScaler on the same object
    // writes it on every pass; without one it is the content's value.
    float scaleFactor = 1.f;
    // Kept for camera canvases; they draw flat, like overlays, below them.
    float planeDistance = 100.f;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The scale in effect now (the scaler's, computed from the current screen size).
    float EffectiveScaleFactor() const;
    // Root screen-space canvases: the screen in canvas units.
    Vec2 SizeInCanvasUnits() const;
    // Between screen pixels and the canvas's own space (origin at the screen centre).
    Vec2 ScreenToCanvasPoint(const Vec2& screenPoint) const;
    Vec2 CanvasToScreenPoint(const Vec2& canvasPoint) const;
    // The order this canvas draws with (its own when it is a root or overrides, else its root's).
    int SortingOrderInEffect();

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Ref<Canvas>>& All();
    // Layout and placement of every canvas now, instead of at the next UI pass.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "Canvas"; }
    void Reflect(Fields& f) override;

private:
    friend class RectTransform;
    friend class UiSystem;
    // Root screen-space canvases: sets the scale, the rect and the Transform from the screen.
    void PlaceRoot();

    // Root canvases: what the layout pass read after it last ran here, and whether that run
    // changed nothing (then an equal record next time means the pass can be skipped).
    std::vector<uint32_t> layoutInputs_;
    bool layoutSettled_ = false;
};

}  // namespace engine
