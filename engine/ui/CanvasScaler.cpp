/*
 * Yields a fixed scale factor, or one taken from the ratios of screen to reference width and
 * height; a non-positive input to the mode in use gives 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(const Vec2& screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenSize.x <= 0.f || screenSize.y <= 0.f)
        return 1.f;
    const float sx = screenSize.x / referenceResolution.x;
    const float sy = screenSize.y / referenceResolution.y;
    const bool screenPortrait = screenSize.y > screenSize.x;
    const bool referencePortrait = referenceResolution.y > referenceResolution.x;
    if (fitAcrossOrientation && screenPortrait != referencePortrait) return std::min(sx, sy);
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending logarithms treats doubling and halving as equals: ratios 2 and 0.5 at match 0.5
    // give log2 values 1 and -1, midpoint 0, scale 1, where a plain average would give 1.25.
    return std::exp2(std::lerp(std::log2(sx), std::log2(sy), match));
}

void CanvasScaler::Reflect(Fields& f) {
    f("uiScaleMode", uiScaleMode);
    f("scaleFactor", scaleFactor);
    f("referenceResolution", referenceResolution);
    f("screenMatchMode", screenMatchMode);
    f("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
