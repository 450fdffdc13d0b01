#pragma once
// Ground drawn from a grid of heights, laid out as the terrain collider's: sample (0, 0) at the
// object's origin, countX samples along +X and countZ rows along +Z, cellSize apart. Content
// usually gives both components the same grid.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class TerrainRenderer final : public Renderer {
public:
    // heights[z * countX + x]; a grid that does not fit draws nothing.
    void SetHeights(int countX, int countZ, const Vec2& cellSize, std::vector<float> heights);
    int countX() const { return countX_; }
    int countZ() const { return countZ_; }
    const Vec2& cellSize() const { return cellSize_; }
    const std::vector<float>& heights() const { return heights_; }

    // Cells lying at or below the object's height are left out: flat ground drawn by another
    // renderer (a large box, two triangles) shows there instead of many small cells.
    bool skipLowCells = false;

    // The mesh of the current grid (built on first use after a change); 0 without a usable grid.
    uint32_t MeshId();

    ~TerrainRenderer() override;
    std::string_view ClassName() const override { return "TerrainRenderer"; }
    void Reflect(Fields& f) override;

private:
    int countX_ = 0, countZ_ = 0;
    Vec2 cellSize_{1.f};
    std::vector<float> heights_;
    uint32_t mesh_ = 0;
    bool dirty_ = true;
    bool builtSkipping_ = false;
};

}  // namespace engine
