#pragma once
// Triangle meshes generated in code: the primitives content names and terrain grids.
//
// Primitives sit centred on the origin, one unit across: Box 1 x 1 x 1, Sphere 1 across,
// Cylinder and Capsule 1 across and 2 tall along Y, Cone 1 across and 1 tall (apex up), Quad
// 1 x 1 in the XY plane facing -Z. Triangles wind so that cross(b - a, c - a) points outward.
// Every vertex carries a colour that the material's colour multiplies (white for primitives).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    uint32_t color = 0xffffffffu;  // RGBA8, red in the lowest byte
};

enum class PrimitiveMesh : uint8_t { Box, Sphere, Cylinder, Capsule, Cone, Quad, Count };

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    Vec3 boundsMin{0.f}, boundsMax{0.f};

    size_t TriangleCount() const { return indices.size() / 3; }
    void ComputeBounds();

    static MeshGeometry Primitive(PrimitiveMesh kind);
    static MeshGeometry Box();
    static MeshGeometry Sphere(int segments = 24, int rings = 12);
    static MeshGeometry Cylinder(int segments = 24);
    static MeshGeometry Capsule(int segments = 24, int capRings = 6);
    static MeshGeometry Cone(int segments = 24);
    static MeshGeometry Quad();
    // heights[z * countX + x]; sample (0, 0) at the origin, the grid running along +X and +Z,
    // cellSize apart (the terrain collider's layout). Vertices are shaded by height and slope.
    // A grid smaller than 2 x 2 or a height count that does not match gives an empty mesh.
    // `skipLow`: cells whose four corners are all at or below 0 are left out (flat ground that
    // another surface draws more cheaply shows through there).
    static MeshGeometry TerrainGrid(int countX, int countZ, Vec2 cellSize, const std::vector<float>& heights,
                                    bool skipLow = false);
};

// "Box", "Sphere", ... as content names them; false for an unknown name.
bool ParsePrimitiveMesh(std::string_view name, PrimitiveMesh& out);
uint32_t PackColor(const Color& c);

}  // namespace engine
