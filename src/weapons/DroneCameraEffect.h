#pragma once
// The drone camera's final pass: its image is drawn through droneMaterial when one is set,
// otherwise copied unchanged. The renderer reads it.

#include <string>
#include <string_view>

#include "Common.h"

namespace game {

class DroneCameraEffect : public Component {
public:
    std::string droneMaterial;  // a full-screen material by name; empty: plain copy

    bool DrawsThroughMaterial() const { return !droneMaterial.empty(); }

    std::string_view ClassName() const override { return "DroneCameraEffect"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
