#pragma once
// Scales a root screen-space canvas with the screen. Every screen of the game, the battle HUD
// included, is laid out portrait on a 1080 x 1920 reference: the game runs in one orientation
// throughout (a phone held upright, as on the menus), so a HUD authored landscape would need
// the device to turn between the menu and the battle. Matching the width keeps the horizontal
// layout exact on taller phones; the extra height goes to the space between top and bottom
// anchored elements.

#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.f;  // ConstantPixelSize
    Vec2 referenceResolution{1080.f, 1920.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, in between a blend on a log scale.
    float matchWidthOrHeight = 0.f;

    // A desktop window is landscape while the layouts are portrait: there a width match would
    // push the top and bottom of a screen out of the window. On, a screen whose orientation
    // differs from the reference's fits the whole reference inside it (Expand) whatever the
    // match setting, and the extra width goes between left and right anchored elements. The
    // window runner turns it on; phones (same orientation) are unaffected.
    static inline bool fitAcrossOrientation = false;

    float ComputeScaleFactor(const Vec2& screenSize) const;

    std::string_view ClassName() const override { return "CanvasScaler"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
