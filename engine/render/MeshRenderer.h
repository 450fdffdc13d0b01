#pragma once
// A simple mesh drawn at its object's transform: "Box", "Cylinder", "Sphere", "Cone", "Capsule"
// or "Quad", one unit across before the object's scale.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    std::string mesh = "Box";

    std::string_view ClassName() const override { return "MeshRenderer"; }
    void Reflect(Fields& f) override;
};

// The world box around what mesh renderers draw solid: parts under half opaque (halos,
// see-through markers) and meshes that are not primitives are left out.
struct SolidBox {
    Vec3 min{1e9f}, max{-1e9f};
    bool Empty() const { return min.x > max.x; }
};
SolidBox SolidBounds(std::span<MeshRenderer* const> renderers);

}  // namespace engine
