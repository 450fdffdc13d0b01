#pragma once
// An attack helicopter: a quick take-off, its path, then the fire cycle at the last point.

#include <string_view>

#include "core/IVehicle.h"
#include "forces/CopterFlight.h"
#include "forces/ShooterForce.h"

namespace game {

class ShooterCopterBase : public CopterFlight<ShooterForce>, public IVehicle {
public:
    void JumpUp() override;

    std::string_view ClassName() const override { return "ShooterCopterBase"; }
    void Reflect(Fields& f) override;
};

// The light attack helicopter: the plain behaviour.
class LittleBird : public ShooterCopterBase {
public:
    std::string_view ClassName() const override { return "LittleBird"; }
};

}  // namespace game
