#pragma once
// Ground from a grid of heights. Sample (0, 0) sits at the collider's centre; the grid runs
// countX samples along +X and countZ rows along +Z, cellSize apart. Only the upper side is
// solid for ray casts.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider final : public Collider {
public:
    // heights[z * countX + x]. A grid smaller than 2 x 2, a count that does not match or a
    // height that is not finite leaves the collider without a shape (logged).
    void SetHeights(int countX, int countZ, const Vec2& cellSize, std::vector<float> heights);
    int countX() const { return countX_; }
    int countZ() const { return countZ_; }
    const Vec2& cellSize() const { return cellSize_; }
    const std::vector<float>& heights() const { return heights_; }

    std::string_view ClassName() const override { return "TerrainCollider"; }
    void Reflect(Fields& f) override;
    void Describe(Shape& shape) const override;

private:
    bool Valid() const;
    int countX_ = 0, countZ_ = 0;
    Vec2 cellSize_{1.f};
    std::vector<float> heights_;
};

}  // namespace engine
