#pragma once
// A helicopter: takes off vertically while pitching, flies its path and ends with a last leg
// to its final point.

#include <string_view>

#include "core/IVehicle.h"
#include "forces/CopterFlight.h"
#include "forces/MovableForce.h"

namespace game {

class CopterBase : public CopterFlight<MovableForce>, public IVehicle {
public:
    std::string_view ClassName() const override { return "CopterBase"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
