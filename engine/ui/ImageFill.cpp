#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Where a ray from the centre at this direction leaves the square [-1, 1]^2.
Vec2 OnSquare(const Vec2& d) {
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return m > 0.f ? d / m : Vec2(0.f);
}

Vec2 ToUnit(const Vec2& p) {
    return (p + Vec2(1.f)) * 0.5f;
}

}  // namespace

FillPolygon ComputeFillPolygon(FillMethod method, float amount, int origin, bool clockwise) {
    FillPolygon poly;
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0.f) return poly;

    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Vec2 lo(0.f), hi(1.f);
        const int axis = method == FillMethod::Horizontal ? 0 : 1;
        if (origin == 1)
            lo[axis] = 1.f - amount;
        else
            hi[axis] = amount;
        poly.points[0] = {lo.x, lo.y};
        poly.points[1] = {lo.x, hi.y};
        poly.points[2] = {hi.x, hi.y};
        poly.points[3] = {hi.x, lo.y};
        poly.count = 4;
        return poly;
    }

    // Radial: sweep from the middle of the origin edge, around the centre.
    static const Vec2 kStart[4] = {{0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}};
    const Vec2 s = kStart[std::clamp(origin, 0, 3)];
    const float sign = clockwise ? -1.f : 1.f;  // y up: a negative turn is clockwise
    auto at = [&](float degrees) {
        const float a = sign * degrees * math::Deg2Rad;
        const float c = std::cos(a), n = std::sin(a);
        return ToUnit(OnSquare(Vec2(s.x * c - s.y * n, s.x * n + s.y * c)));
    };
    const float sweep = amount * 360.f;
    poly.points[poly.count++] = Vec2(0.5f);
    poly.points[poly.count++] = at(0.f);
    for (float corner = 45.f; corner < sweep; corner += 90.f) poly.points[poly.count++] = at(corner);
    poly.points[poly.count++] = at(sweep);
    return poly;
}

}  // namespace engine
