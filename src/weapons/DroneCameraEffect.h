#pragma once
// The drone camera's final pass: its image is drawn through droneMaterial when one is set,
// otherwise copied unchanged. It keeps an image effect of its own on the camera's object (named
// kEffectName) carrying the material, on while this component is enabled.

#include <string>
#include <string_view>

#include "Common.h"

namespace engine {
class ImageEffect;
}

namespace game {

class DroneCameraEffect : public Component {
public:
    static constexpr std::string_view kEffectName = "DroneCamera";

    std::string droneMaterial;  // a full-screen material by name; empty: plain copy

    bool DrawsThroughMaterial() const { return !droneMaterial.empty(); }
    // Applies a material changed at run time (content sets it before OnEnable).
    void SetMaterial(std::string material);

    void OnEnable() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "DroneCameraEffect"; }
    void Reflect(Fields& f) override;

private:
    void Apply(bool on);
};

}  // namespace game
