#pragma once
// Base of everything drawn with materials. Each renderer owns its materials (a change to one
// renderer's material never shows on another).

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    std::vector<Material> materials;

    // The first material, or null without one.
    Material* material() { return materials.empty() ? nullptr : &materials.front(); }
    // Replaces the first material (adds one when there is none).
    void SetMaterial(const Material& m);

    void Reflect(Fields& f) override;
};

}  // namespace engine
