/*
 * Owns a triangle mesh and exposes it to the physics world only if it passes Valid. An unusable
 * mesh is still stored, with a warning from SetMesh or a failure from Reflect, and Describe then
 * leaves the geometry pointers null and the counts zero.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    if (!Valid())
        Log::Warning("{}: mesh with {} vertices and {} indices is not usable", Name(), vertices_.size(),
                     indices_.size());
    ShapeChanged();
}

// Six indices pass as two triangles, seven do not; an empty mesh is invalid too.
bool MeshCollider::Valid() const {
    if (indices_.empty() || indices_.size() % 3 != 0 || vertices_.size() < 3) return false;
    for (int i : indices_)
        if (i < 0 || size_t(i) >= vertices_.size()) return false;
    for (const Vec3& v : vertices_)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}

void MeshCollider::Reflect(Fields& f) {
    f("vertices", vertices_);
    f("indices", indices_);
    // A collider with no mesh data at all loads without a failure.
    if (f.Reading() && (!vertices_.empty() || !indices_.empty()) && !Valid())
        f.Fail("mesh needs whole triangles of indices within its vertices, all finite");
    Collider::Reflect(f);
}

void MeshCollider::Describe(Shape& shape) const {
    shape.kind = ShapeKind::TriangleMesh;
    if (!Valid()) return;
    // These pointers borrow from the member vectors, so replacing the mesh through SetMesh or
    // Reflect invalidates them.
    shape.vertices = vertices_.data();
    shape.vertexCount = int(vertices_.size());
    shape.indices = indices_.data();
    shape.indexCount = int(indices_.size());
}

}  // namespace engine
