#pragma once
// A simple mesh drawn at its object's transform: "Box", "Cylinder", "Sphere", "Cone", "Capsule"
// or "Quad", one unit across before the object's scale.

#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    std::string mesh = "Box";

    std::string_view ClassName() const override { return "MeshRenderer"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
