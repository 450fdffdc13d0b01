#pragma once
// A helicopter: takes off vertically while pitching, flies its path and ends with a last leg
// to its final point.

#include <string_view>

#include "forces/IVehicle.h"
#include "forces/MovableForce.h"

namespace game {

class CopterBase : public MovableForce, public IVehicle {
public:
    float Angle = 30.f;  // degrees of pitch taken during take-off

    void MoveOnPath() override;
    virtual void JumpUp();
    virtual void GoToLastPoint();

    std::string_view ClassName() const override { return "CopterBase"; }
    void Reflect(Fields& f) override;

protected:
    void PointReached() override;
    void LastPointReached() override;

private:
    void Climbed();
};

}  // namespace game
