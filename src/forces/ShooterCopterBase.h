#pragma once
// An attack helicopter: a quick take-off, its path, then the fire cycle at the last point.

#include <string_view>

#include "forces/IVehicle.h"
#include "forces/ShooterForce.h"

namespace game {

class ShooterCopterBase : public ShooterForce, public IVehicle {
public:
    float Angle = 30.f;  // degrees of pitch taken during take-off

    void MoveOnPath() override;
    virtual void JumpUp();

    std::string_view ClassName() const override { return "ShooterCopterBase"; }
    void Reflect(Fields& f) override;

protected:
    void PointReached() override;
    void LastPointReached() override;
    void GoToLastPoint();

private:
    void Climbed();
};

// The light attack helicopter: the plain behaviour.
class LittleBird : public ShooterCopterBase {
public:
    std::string_view ClassName() const override { return "LittleBird"; }
};

}  // namespace game
