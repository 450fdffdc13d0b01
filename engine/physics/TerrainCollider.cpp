/*
 * Holds a grid of heights and describes it as a collision shape only while it is usable. One
 * validity check serves setting, loading and describing, so bad data is reported and kept but
 * yields no shape.
 */
#include "engine/physics/TerrainCollider.h"

#include <cmath>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"

namespace engine {

void TerrainCollider::SetHeights(int countX, int countZ, const Vec2& cellSize, std::vector<float> heights) {
    countX_ = countX;
    countZ_ = countZ;
    cellSize_ = cellSize;
    heights_ = std::move(heights);
    if (!Valid())
        Log::Warning("{}: terrain grid {} x {} with {} heights is not usable", Name(), countX, countZ, heights_.size());
    ShapeChanged();
}

bool TerrainCollider::Valid() const {
    // Two points per axis are the least that form a cell; a 3 x 4 grid needs 12 heights. Widening
    // before the multiplication avoids int overflow.
    if (countX_ < 2 || countZ_ < 2 || heights_.size() != size_t(countX_) * size_t(countZ_)) return false;
    if (!std::isfinite(cellSize_.x) || !std::isfinite(cellSize_.y)) return false;
    for (float h : heights_)
        if (!std::isfinite(h)) return false;
    return true;
}

void TerrainCollider::Reflect(Fields& f) {
    f("countX", countX_);
    f("countZ", countZ_);
    f("cellSize", cellSize_);
    f("heights", heights_);
    // A wholly empty grid counts as not set yet and loads without an error.
    if (f.Reading() && (countX_ != 0 || countZ_ != 0 || !heights_.empty()) && !Valid())
        f.Fail("terrain grid " + std::to_string(countX_) + " x " + std::to_string(countZ_) +
               " needs as many heights, all finite");
    Collider::Reflect(f);
}

void TerrainCollider::Describe(Shape& shape) const {
    shape.kind = ShapeKind::HeightGrid;
    if (!Valid()) return;  // no heights: no shape
    // Lends the vector's storage, so the pointer is good only until heights_ is replaced.
    shape.heights = heights_.data();
    shape.countX = countX_;
    shape.countZ = countZ_;
    shape.cellSize = cellSize_;
}

}  // namespace engine
