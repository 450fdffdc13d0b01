#pragma once
// A light as data. With no range it is the sun: a directional light along its object's forward
// axis, the first one found lights the scene and (with `shadows`) casts its one shadow map. With
// a range it is a point light that reaches that far; with `flashSeconds` it is a flash that
// fades from full to nothing over that time each time it is switched on (an explosion's).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light final : public Component {
public:
    Color color{1.f, 1.f, 1.f, 1.f};
    float intensity = 1.f;
    float range = 0.f;  // 0: the sun
    float flashSeconds = 0.f;
    bool shadows = true;

    bool IsPoint() const { return range > 0.f; }
    // The strength now: the intensity, faded for a flash; 0 once a flash is over.
    float IntensityAt(double now) const;

    std::string_view ClassName() const override { return "Light"; }
    void Reflect(Fields& f) override;
    void OnEnable() override;

private:
    double enabledAt_ = 0.0;
};

}  // namespace engine
