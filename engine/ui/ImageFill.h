#pragma once
// The filled part of an image as a polygon in the rect's normalised space (0..1 on both axes,
// which is also the sprite's texture space), drawn as a triangle fan from the first point:
// a quad for linear fills, the centre and the swept outline for radial ones.

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

struct FillPolygon {
    Vec2 points[8];
    int count = 0;  // 0: nothing to draw
};

FillPolygon ComputeFillPolygon(FillMethod method, float amount, int origin, bool clockwise);

}  // namespace engine
