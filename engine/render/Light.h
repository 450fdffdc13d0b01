#pragma once
// A directional light as data: colour and intensity.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light final : public Component {
public:
    Color color{1.f, 1.f, 1.f, 1.f};
    float intensity = 1.f;

    std::string_view ClassName() const override { return "Light"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
