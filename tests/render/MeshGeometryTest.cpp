/*
 * Builds primitives and terrain grids in memory and checks their numbers, with nothing drawn. One
 * table holds the expected counts and bounds of the primitives, and a single loop runs its rows
 * through the size checks, the winding helper and, for closed shapes, the edge helper. The terrain
 * cases use small height arrays whose result can be worked out by hand. The last case walks one
 * MeshLibrary id through add, replace, remove and reuse; its order matters, since later steps
 * compare with revisions and counts saved earlier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshLibrary.h"

namespace {

using engine::MeshGeometry;
using engine::PrimitiveMesh;
using engine::Vec3;

// One row per primitive. A kind is covered only if it has a row here, and its name must be one
// that ParsePrimitiveMesh accepts.
struct PrimitiveCase {
    PrimitiveMesh kind;
    const char* name;
    // Exact counts. The sphere's 13 rows of 25 points give 325 vertices, the 25th column doubling
    // the seam; its 12 bands have 48 triangles each, less 24 at either pole, so 528.
    size_t vertices, triangles;
    Vec3 boundsMin, boundsMax;
    // False for the quad, whose four outer edges belong to one triangle each and would fail
    // ExpectWatertight.
    bool closed;
};

// Segments 24, sphere rings 12, capsule cap rings 6 (the defaults).
const PrimitiveCase kPrimitives[] = {
    {PrimitiveMesh::Box, "Box", 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Sphere, "Sphere", 13 * 25, 24 * 2 * 11, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Cylinder, "Cylinder", 2 * 25 + 2 * 26, 48 + 2 * 24, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, true},
    {PrimitiveMesh::Capsule, "Capsule", 14 * 25, 24 * 2 * 13 - 2 * 24, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, true},
    {PrimitiveMesh::Cone, "Cone", 25 + 24 + 26, 24 + 24, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Quad, "Quad", 4, 2, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, false},
};

void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Every triangle must wind outward (its face normal agrees with its vertex normals) and every
// vertex normal must be unit length.
void ExpectConsistentWinding(const MeshGeometry& m, const char* name) {
    for (size_t t = 0; t < m.TriangleCount(); ++t) {
        const auto& a = m.vertices[m.indices[3 * t]];
        const auto& b = m.vertices[m.indices[3 * t + 1]];
        const auto& c = m.vertices[m.indices[3 * t + 2]];
        // The direction follows the index order a, b, c, so swapping two indices flips the sign;
        // the length is twice the triangle's area.
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no direction to compare. A failure here leaves only this
        // helper; the calling test goes on.
        ASSERT_GT(glm::length(face), 1e-7f) << name << ": degenerate triangle " << t;
        const Vec3 smooth = a.normal + b.normal + c.normal;
        EXPECT_GT(glm::dot(face, smooth), 0.f) << name << ": triangle " << t << " winds inward";
    }
    for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << name;
}

// Welded by position, a closed surface uses each edge once in each direction.
void ExpectWatertight(const MeshGeometry& m, const char* name) {
    // Rounds to a grid of 0.0001 so that seam vertices match despite float error: 0.5 and
    // 0.4999999 both become 5000.
    auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(Vec3{}));
    // Counts directed edges. Neighbours with the same winding walk their shared edge in opposite
    // directions, so a count of 2 means a flipped or doubled triangle.
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < m.TriangleCount(); ++t)
        for (int e = 0; e < 3; ++e) {
            const Key from = key(m.vertices[m.indices[3 * t + size_t(e)]].position);
            const Key to = key(m.vertices[m.indices[3 * t + size_t((e + 1) % 3)]].position);
            ++edges[{from, to}];
        }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << name << ": an edge used " << count << " times the same way";
        // Uses find rather than [], which would insert a missing twin into the map being walked.
        const auto twin = edges.find({edge.second, edge.first});
        EXPECT_TRUE(twin != edges.end() && twin->second == 1) << name << ": an open edge";
    }
}

TEST(MeshGeometry, PrimitivesHaveTheirSizeCountsAndOutwardWinding) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        const MeshGeometry m = MeshGeometry::Primitive(c.kind);
        EXPECT_EQ(m.vertices.size(), c.vertices);
        EXPECT_EQ(m.TriangleCount(), c.triangles);
        ExpectNear(m.boundsMin, c.boundsMin, "bounds min");
        ExpectNear(m.boundsMax, c.boundsMax, "bounds max");
        // Has to come before the winding check, which uses the indices without a range check of
        // its own.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        ExpectConsistentWinding(m, c.name);
        if (c.closed) ExpectWatertight(m, c.name);
        PrimitiveMesh parsed;
        ASSERT_TRUE(engine::ParsePrimitiveMesh(c.name, parsed));
        EXPECT_EQ(parsed, c.kind);
    }
    PrimitiveMesh unused;
    EXPECT_FALSE(engine::ParsePrimitiveMesh("Teapot", unused));
    EXPECT_EQ(MeshGeometry::Quad().vertices[0].normal, Vec3(0, 0, -1));  // faces a camera behind it
}

TEST(MeshGeometry, TerrainGridFollowsTheColliderLayoutAndSlopes) {
    // A ramp rising 0.5 per unit along +X, 2 units between samples.
    const int nx = 5, nz = 4;
    std::vector<float> heights;
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) heights.push_back(float(x) * 2.f * 0.5f);
    const MeshGeometry m = MeshGeometry::TerrainGrid(nx, nz, {2.f, 3.f}, heights);
    ASSERT_EQ(m.vertices.size(), size_t(nx * nz));
    EXPECT_EQ(m.TriangleCount(), size_t((nx - 1) * (nz - 1) * 2));
    // Index 1 * 5 + 3 = 8: x is 3 * 2 = 6, the height 6 * 0.5 = 3 and z 1 * 3 = 3. Unequal counts
    // and spacings make swapped axes show up.
    ExpectNear(m.vertices[size_t(1 * nx + 3)].position, {6.f, 3.f, 3.f}, "sample (3, 1)");
    // A slope of 0.5 along X has the normal (-0.5, 1, 0) before scaling. Border vertices are held
    // to it too, though they have a neighbour on one side only.
    const Vec3 expected = glm::normalize(Vec3(-0.5f, 1.f, 0.f));
    for (const auto& v : m.vertices) ExpectNear(v.normal, expected, "ramp normal");
    ExpectConsistentWinding(m, "terrain");
    // The winding helper only ties faces to their normals; this pins the first triangle to +Y
    // outright.
    EXPECT_GT(glm::cross(m.vertices[m.indices[1]].position - m.vertices[m.indices[0]].position,
                         m.vertices[m.indices[2]].position - m.vertices[m.indices[0]].position)
                  .y,
              0.f)
        << "the upper side faces up";
}

TEST(MeshGeometry, ATerrainGridCanLeaveOutTheCellsLyingAtOrBelowZero) {
    // 4 x 3 samples, flat at 0 or sunk below it but for one raised corner sample (3, 2).
    std::vector<float> heights(12, 0.f);
    heights[4] = -1.f;
    heights[2 * 4 + 3] = 2.f;
    EXPECT_EQ(MeshGeometry::TerrainGrid(4, 3, {1, 1}, heights).TriangleCount(), 12u);
    // The last argument drops cells with no corner above zero. Of the 3 x 2 cells, just the one
    // over x 2..3, z 1..2 touches the raised sample.
    const MeshGeometry kept = MeshGeometry::TerrainGrid(4, 3, {1, 1}, heights, true);
    ASSERT_EQ(kept.TriangleCount(), 2u) << "only the cell touching the raised corner";
    // Goes through the indices, so vertices that no triangle uses may remain in the mesh.
    for (uint32_t i : kept.indices) {
        EXPECT_GE(kept.vertices[i].position.x, 2.f);
        EXPECT_GE(kept.vertices[i].position.z, 1.f);
    }
}

TEST(MeshGeometry, UnusableTerrainGridsGiveNoMesh) {
    // Five heights do match 1 x 5; what rules this grid out is that a single column has no cells.
    EXPECT_TRUE(MeshGeometry::TerrainGrid(1, 5, {1, 1}, std::vector<float>(5, 0.f)).vertices.empty());
    // 3 x 3 needs nine heights, and eight are given.
    EXPECT_TRUE(MeshGeometry::TerrainGrid(3, 3, {1, 1}, std::vector<float>(8, 0.f)).vertices.empty());
}

TEST(MeshLibrary, GeneratedMeshesGetFreshRevisionsAndIdsAreReused) {
    const uint32_t box = engine::MeshLibrary::Primitive(PrimitiveMesh::Box);
    ASSERT_NE(engine::MeshLibrary::Get(box), nullptr);
    EXPECT_EQ(engine::MeshLibrary::Get(box)->TriangleCount(), 12u);

    const uint32_t id = engine::MeshLibrary::Add(MeshGeometry::Quad());
    const uint32_t first = engine::MeshLibrary::Revision(id);
    engine::MeshLibrary::Replace(id, MeshGeometry::Box());
    EXPECT_GT(engine::MeshLibrary::Revision(id), first);
    const uint32_t removals = engine::MeshLibrary::RemovalCount();
    engine::MeshLibrary::Remove(id);
    EXPECT_EQ(engine::MeshLibrary::Get(id), nullptr);
    EXPECT_EQ(engine::MeshLibrary::RemovalCount(), removals + 1);
    // Reuse is the hard case for a cache keyed by id: with first = 5, Replace gives at least 6, so
    // the new mesh must get 7 or more.
    const uint32_t again = engine::MeshLibrary::Add(MeshGeometry::Quad());
    EXPECT_EQ(again, id);
    EXPECT_GT(engine::MeshLibrary::Revision(again), first + 1) << "a cache entry of the old mesh must not match";
    engine::MeshLibrary::Remove(again);
    // Removing a primitive must have no effect, so its id stays usable for others that share the
    // box.
    engine::MeshLibrary::Remove(box);
    EXPECT_NE(engine::MeshLibrary::Get(box), nullptr) << "primitives stay";
}

}  // namespace
