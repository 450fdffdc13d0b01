/*
 * Builds vertex and index lists on the CPU for the primitives and for terrain. Round shapes lay
 * down rows of segments + 1 vertices and then join them by index, while flat faces and discs bring
 * their own vertices so that edges stay hard. The helpers only append and number from the current
 * vertex count, so several parts can share one mesh. Bounds come last, once all the positions are
 * in.
 */
#include "engine/render/MeshGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 2.f * math::kPi;

// A quad facing n = cross(u, v), u and v half extents.
void AddFace(MeshGeometry& m, Vec3 centre, Vec3 u, Vec3 v) {
    // The order of u and v decides the facing: swapping them flips both the normal and the
    // winding. They must not be zero or parallel, or there is no direction to normalize.
    const Vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = uint32_t(m.vertices.size());
    m.vertices.push_back({centre - u - v, n});
    m.vertices.push_back({centre + u - v, n});
    m.vertices.push_back({centre + u + v, n});
    m.vertices.push_back({centre - u + v, n});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Rows of rings from the top down (each segments + 1 vertices, the seam doubled), joined
// outward; a row of radius 0 is a pole and gets no degenerate triangles.
void JoinRows(MeshGeometry& m, uint32_t first, int rows, int segments, const std::vector<float>& radii) {
    // `radii` holds one entry per row. With 24 segments the stride is 25, so the first cell of the
    // first row is a = 0, d = 1 above and b = 25, c = 26 below.
    const auto stride = uint32_t(segments + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = first + uint32_t(r) * stride + uint32_t(s);
            const uint32_t b = a + stride, c = b + 1, d = a + 1;
            // This triangle has its edge a-d on the upper row and the next one has c-b on the
            // lower row. At a pole that edge shrinks to a point, so just that one of the two is
            // dropped.
            if (radii[size_t(r)] > 0.f) m.indices.insert(m.indices.end(), {a, d, b});
            if (radii[size_t(r) + 1] > 0.f) m.indices.insert(m.indices.end(), {d, c, b});
        }
    }
}

void AddDisc(MeshGeometry& m, float y, float radius, int segments, bool up) {
    const Vec3 n{0.f, up ? 1.f : -1.f, 0.f};
    const auto centre = uint32_t(m.vertices.size());
    m.vertices.push_back({{0.f, y, 0.f}, n});
    // The last rim vertex repeats the first, so the loop below can use a + 1 without wrapping
    // around.
    for (int s = 0; s <= segments; ++s) {
        const float t = kTau * float(s) / float(segments);
        m.vertices.push_back({{radius * std::cos(t), y, radius * std::sin(t)}, n});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + uint32_t(s), b = a + 1;
        // Angles run from +X towards +Z, which seen from above makes centre, a, b face down; the
        // upper disc swaps the two.
        if (up)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

}  // namespace

uint32_t PackColor(const Color& c) {
    // Clamping keeps an out-of-range channel from spilling into its neighbour's byte. For example
    // (1, 0.5, 0, 1) gives 255, 128, 0, 255, packed as 0xff0080ff.
    auto byte = [](float v) { return uint32_t(std::lround(math::Clamp01(v) * 255.f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

bool ParsePrimitiveMesh(std::string_view name, PrimitiveMesh& out) {
    // The order must match PrimitiveMesh, because the index found is cast straight to it. For an
    // unknown name `out` is left untouched.
    static constexpr std::string_view kNames[] = {"Box", "Sphere", "Cylinder", "Capsule", "Cone", "Quad"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) {
            out = PrimitiveMesh(i);
            return true;
        }
    if (name == "Cube") {  // the other common name of the same thing
        out = PrimitiveMesh::Box;
        return true;
    }
    return false;
}

void MeshGeometry::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0.f);
        return;
    }
    // Starts from a real vertex, not from zero, so that a mesh lying away from the origin isn't
    // given a box stretched to reach it.
    boundsMin = boundsMax = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

MeshGeometry MeshGeometry::Primitive(PrimitiveMesh kind) {
    switch (kind) {
        case PrimitiveMesh::Sphere:
            return Sphere();
        case PrimitiveMesh::Cylinder:
            return Cylinder();
        case PrimitiveMesh::Capsule:
            return Capsule();
        case PrimitiveMesh::Cone:
            return Cone();
        case PrimitiveMesh::Quad:
            return Quad();
        case PrimitiveMesh::Box:
        // Count is no shape; it falls through to the box, as does a value outside the enum.
        case PrimitiveMesh::Count:
            break;
    }
    return Box();
}

MeshGeometry MeshGeometry::Box() {
    MeshGeometry m;
    const Vec3 X{0.5f, 0, 0}, Y{0, 0.5f, 0}, Z{0, 0, 0.5f};
    // In each call the centre points the same way as the cross product of the two axes after it,
    // which turns the face outward. Corners aren't shared between faces, giving 24 vertices and 36
    // indices.
    AddFace(m, X, Y, Z);
    AddFace(m, -X, Z, Y);
    AddFace(m, Y, Z, X);
    AddFace(m, -Y, X, Z);
    AddFace(m, Z, X, Y);
    AddFace(m, -Z, Y, X);
    m.ComputeBounds();
    return m;
}

MeshGeometry MeshGeometry::Sphere(int segments, int rings) {
    // Three segments are the fewest that enclose a volume, and two rings the fewest that leave a
    // row between the poles; with one ring both rows would be poles and no triangle would be made.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshGeometry m;
    std::vector<float> radii;
    for (int r = 0; r <= rings; ++r) {
        const float phi = math::kPi * float(r) / float(rings);
        // The poles are set to exactly 0 because the sine of a rounded pi may not be, and JoinRows
        // tests for a radius above 0.
        const float ringRadius = (r == 0 || r == rings) ? 0.f : std::sin(phi);
        radii.push_back(ringRadius);
        for (int s = 0; s <= segments; ++s) {
            const float t = kTau * float(s) / float(segments);
            const Vec3 n{ringRadius * std::cos(t), std::cos(phi), ringRadius * std::sin(t)};
            m.vertices.push_back({0.5f * n, glm::normalize(n)});
        }
    }
    // The defaults give 13 rows and so 12 bands of 48 triangles, less 24 at each pole: 528.
    JoinRows(m, 0, rings + 1, segments, radii);
    m.ComputeBounds();
    return m;
}

MeshGeometry MeshGeometry::Cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshGeometry m;
    const auto stride = uint32_t(segments + 1);
    // The bottom row comes first here, the reverse of what JoinRows expects, so the sides are
    // indexed by their own loop below.
    for (float y : {-1.f, 1.f})
        for (int s = 0; s <= segments; ++s) {
            const float t = kTau * float(s) / float(segments);
            const Vec3 n{std::cos(t), 0.f, std::sin(t)};
            m.vertices.push_back({{0.5f * n.x, y, 0.5f * n.z}, n});
        }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
        const uint32_t a = s, b = s + 1, c = b + stride, d = a + stride;
        m.indices.insert(m.indices.end(), {a, d, b, b, d, c});
    }
    // The discs repeat the rim with vertical normals; sharing the side's vertices would smooth the
    // shading over the edge.
    AddDisc(m, 1.f, 0.5f, segments, true);
    AddDisc(m, -1.f, 0.5f, segments, false);
    m.ComputeBounds();
    return m;
}

MeshGeometry MeshGeometry::Capsule(int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    MeshGeometry m;
    std::vector<float> radii;
    // Top cap down to its equator, then the bottom cap from its equator: the band between the
    // two equators is the straight side.
    for (int half = 0; half < 2; ++half) {
        const float centreY = half == 0 ? 0.5f : -0.5f;
        for (int r = 0; r <= capRings; ++r) {
            // The first half runs from 0 to 90 degrees and the second from 90 to 180: with 6
            // rings, half 1 and r = 3 give 135. Both halves contain the 90 degree row, at y = 0.5
            // and y = -0.5.
            const float phi = 0.5f * math::kPi * (float(half) + float(r) / float(capRings));
            const bool pole = (half == 0 && r == 0) || (half == 1 && r == capRings);
            const float ringRadius = pole ? 0.f : std::sin(phi);
            radii.push_back(ringRadius);
            for (int s = 0; s <= segments; ++s) {
                const float t = kTau * float(s) / float(segments);
                const Vec3 n{ringRadius * std::cos(t), std::cos(phi), ringRadius * std::sin(t)};
                m.vertices.push_back({0.5f * n + Vec3(0.f, centreY, 0.f), glm::normalize(n)});
            }
        }
    }
    JoinRows(m, 0, 2 * (capRings + 1), segments, radii);
    m.ComputeBounds();
    return m;
}

MeshGeometry MeshGeometry::Cone(int segments) {
    segments = std::max(segments, 3);
    MeshGeometry m;
    // One apex vertex per segment so each face gets its own normal at the tip.
    for (int s = 0; s <= segments; ++s) {
        const float t = kTau * float(s) / float(segments);
        // The side drops 1 while moving out 0.5, so a normal of 1 outward and 0.5 up is
        // perpendicular to it: 0.5 * 1 - 1 * 0.5 = 0.
        m.vertices.push_back(
            {{0.5f * std::cos(t), -0.5f, 0.5f * std::sin(t)}, glm::normalize(Vec3(std::cos(t), 0.5f, std::sin(t)))});
    }
    const auto apex = uint32_t(m.vertices.size());
    for (int s = 0; s < segments; ++s) {
        // The half step aims the tip's normal at the middle of its face.
        const float t = kTau * (float(s) + 0.5f) / float(segments);
        m.vertices.push_back({{0.f, 0.5f, 0.f}, glm::normalize(Vec3(std::cos(t), 0.5f, std::sin(t)))});
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) m.indices.insert(m.indices.end(), {s, apex + s, s + 1});
    AddDisc(m, -0.5f, 0.5f, segments, false);
    m.ComputeBounds();
    return m;
}

MeshGeometry MeshGeometry::Quad() {
    MeshGeometry m;
    // Y is passed before X because cross(Y, X) is -Z, the side the quad faces.
    AddFace(m, Vec3(0.f), Vec3(0, 0.5f, 0), Vec3(0.5f, 0, 0));
    m.ComputeBounds();
    return m;
}

MeshGeometry MeshGeometry::TerrainGrid(int countX, int countZ, Vec2 cellSize, const std::vector<float>& heights,
                                       bool skipLow) {
    MeshGeometry m;
    // The counts are tested first, so a negative one never reaches the cast to size_t.
    if (countX < 2 || countZ < 2 || heights.size() != size_t(countX) * size_t(countZ)) return m;
    auto h = [&](int x, int z) {
        // Clamping lets border vertices ask for a neighbour beyond the grid and get the edge
        // height instead.
        x = std::clamp(x, 0, countX - 1);
        z = std::clamp(z, 0, countZ - 1);
        return heights[size_t(z) * size_t(countX) + size_t(x)];
    };
    m.vertices.reserve(heights.size());
    for (int z = 0; z < countZ; ++z)
        for (int x = 0; x < countX; ++x) {
            // Slope across both neighbours, divided by the distance really spanned: two cells
            // inside the grid, one at its border. Heights 1 and 3 with cells 2 wide give (3 - 1) /
            // (2 * 2) = 0.5. The cell size must not be zero.
            const float dx =
                (h(x + 1, z) - h(x - 1, z)) / (float(std::min(x + 1, countX - 1) - std::max(x - 1, 0)) * cellSize.x);
            const float dz =
                (h(x, z + 1) - h(x, z - 1)) / (float(std::min(z + 1, countZ - 1) - std::max(z - 1, 0)) * cellSize.y);
            const Vec3 n = glm::normalize(Vec3(-dx, 1.f, -dz));
            // Brightness only, so the material keeps the hue: slopes darker, flat ground at full
            // brightness (it meets flat ground drawn by other surfaces of the same material).
            const float shade = math::Clamp(1.f - 0.35f * (1.f - n.y), 0.5f, 1.f);
            m.vertices.push_back(
                {{float(x) * cellSize.x, h(x, z), float(z) * cellSize.y}, n, PackColor({shade, shade, shade, 1.f})});
        }
    m.indices.reserve(size_t(countX - 1) * size_t(countZ - 1) * 6);
    for (int z = 0; z + 1 < countZ; ++z)
        for (int x = 0; x + 1 < countX; ++x) {
            // With countX = 4, the cell at x = 1, z = 2 has a = 9, b = 10, d = 13 and c = 14.
            const auto a = uint32_t(z * countX + x), b = a + 1, d = a + uint32_t(countX), c = d + 1;
            // Only the indices are left out. The vertices stay, so the numbering holds and the
            // bounds still cover the whole grid.
            if (skipLow && h(x, z) <= 0.f && h(x + 1, z) <= 0.f && h(x, z + 1) <= 0.f && h(x + 1, z + 1) <= 0.f)
                continue;
            m.indices.insert(m.indices.end(), {a, d, b, b, d, c});
        }
    m.ComputeBounds();
    return m;
}

}  // namespace engine
