#pragma once
// A vehicle that blinds the drone from its firing point until it is destroyed.

#include <string_view>

#include "core/IVehicle.h"
#include "forces/MovableForce.h"

namespace game {

class Jammer : public MovableForce, public IVehicle {
public:
    int32_t StartShootingPointIndex = -1;  // -1: the second-to-last point
    Event<> onReachFiringPoint;            // raised once
    AudioClipRef JammerSound;

    void Start() override;
    void Die() override;

    bool IsJamming() const { return jamming_; }

    std::string_view ClassName() const override { return "Jammer"; }
    void Reflect(Fields& f) override;

protected:
    void PointReached() override;
    void LastPointReached() override;

private:
    void StartJamming();
    bool jamming_ = false;
};

}  // namespace game
