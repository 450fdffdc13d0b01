#pragma once
// A static triangle mesh (scenery, hulls). Front faces wind clockwise seen from the front, so
// the front normal is (b - a) x (c - a); ray casts hit front faces only. Under a dynamic
// Rigidbody it does not move with the body (a concave shape cannot be simulated): it keeps
// following its Transform like a kinematic collider.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    // Indices come in threes. A count that is not a multiple of three, an index out of range
    // or a vertex that is not finite leaves the collider without a shape (logged).
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    std::string_view ClassName() const override { return "MeshCollider"; }
    void Reflect(Fields& f) override;
    void Describe(Shape& shape) const override;

private:
    bool Valid() const;
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
