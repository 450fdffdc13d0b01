#pragma once
// How the particles of a ParticleSystem on the same object look and move. Without one, a system
// draws a small generic burst in its material's colour.
//
// `preset` is the address of a ParticlePreset data asset, which content provides; fields left
// at zero keep the preset's value.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class ParticleLook final : public Component {
public:
    std::string preset = "Burst";
    int count = 0;         // particles per play (loops: per second)
    float lifetime = 0.f;  // seconds
    float speed = 0.f;     // units per second
    float size = 0.f;      // units across at the start
    float scale = 1.f;     // multiplies sizes and speeds, for bigger or smaller versions

    std::string_view ClassName() const override { return "ParticleLook"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
