/*
 * Turns a height grid into a MeshLibrary mesh on demand. Changes only mark the grid dirty, and
 * MeshId rebuilds it on the next call, replacing the mesh under its old id while the grid still
 * gives triangles.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/assets/Reflect.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

void TerrainRenderer::SetHeights(int countX, int countZ, const Vec2& cellSize, std::vector<float> heights) {
    countX_ = countX;
    countZ_ = countZ;
    cellSize_ = cellSize;
    heights_ = std::move(heights);
    dirty_ = true;
}

uint32_t TerrainRenderer::MeshId() {
    // skipLowCells is a public field with no setter, so a change is found by comparing it with the
    // value last built.
    if (!dirty_ && builtSkipping_ == skipLowCells) return mesh_;
    dirty_ = false;
    builtSkipping_ = skipLowCells;
    MeshGeometry g = MeshGeometry::TerrainGrid(countX_, countZ_, cellSize_, heights_, skipLowCells);
    if (g.indices.empty()) {
        MeshLibrary::Remove(mesh_);
        mesh_ = 0;
    } else if (mesh_) {
        MeshLibrary::Replace(mesh_, std::move(g));
    } else {
        mesh_ = MeshLibrary::Add(std::move(g));
    }
    return mesh_;
}

TerrainRenderer::~TerrainRenderer() {
    MeshLibrary::Remove(mesh_);
}

void TerrainRenderer::Reflect(Fields& f) {
    f("countX", countX_);
    f("countZ", countZ_);
    f("cellSize", cellSize_);
    f("heights", heights_);
    f("skipLowCells", skipLowCells);
    if (f.Reading()) dirty_ = true;
    Renderer::Reflect(f);
}

}  // namespace engine
