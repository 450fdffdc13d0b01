#pragma once
// A truck that drives to the end of its path and unloads its soldiers in groups of five;
// soldiers still aboard die with it.

#include <string_view>
#include <vector>

#include "core/IVehicle.h"
#include "forces/ICarrier.h"
#include "forces/MovableForce.h"

namespace game {

class TroopTruck : public MovableForce, public IVehicle, public ICarrier {
public:
    std::vector<Ref<Force>> Soldiers = std::vector<Ref<Force>>(20);  // empty places are skipped
    float DeployDelay = 0.5f;                                        // seconds before and between soldiers
    float DeployWaveDelay = 10.f;                                    // seconds after every fifth soldier

    const std::vector<Ref<Force>>& Forces() const { return Soldiers; }

    void ReachedLastPoint() override;
    void Die() override;
    void CarriedUnits(std::vector<Entity*>& out) const override;

    std::string_view ClassName() const override { return "TroopTruck"; }
    void Reflect(Fields& f) override;

private:
    Routine Deploy(float delay, float waveDelay);
};

}  // namespace game
