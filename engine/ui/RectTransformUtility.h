#pragma once
// Conversions between screen pixels (origin bottom-left) and the space of a UI element on a
// screen-space canvas. World-space canvases have no screen mapping here (false / unchanged).

#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    // The point in the element's own space (pivot at the origin) under a screen point.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vec2& screenPoint, Vec2& localPoint);
    static bool RectangleContainsScreenPoint(RectTransform& rect, const Vec2& screenPoint);
    // The screen point of a point in the element's own space.
    static Vec2 LocalPointToScreenPoint(RectTransform& rect, const Vec2& localPoint);
};

}  // namespace engine
