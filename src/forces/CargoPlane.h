#pragma once
// The enemy transport plane: drops its paratroopers as it passes their drop points and leaves
// the battle, not killed, at the end of its path.

#include <string_view>
#include <vector>

#include "core/IVehicle.h"
#include "forces/ICarrier.h"
#include "forces/MovableForce.h"

namespace game {

class Parachute;

class CargoPlane : public MovableForce, public IVehicle, public ICarrier {
public:
    std::vector<Ref<Parachute>> Parachutes;  // drop order; empty places are skipped
    float DeployTreshholdDistance = 0.5f;
    Ref<GameObject> DeployPosition;  // compared with the next parachute's position
    int32_t dropIndex = 0;
    bool isDeploying = false;

    CargoPlane() { SetIsNecessaryToKill(false); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void ReachedLastPoint() override;
    void Die() override;
    // The paratroopers, in drop order.
    void CarriedUnits(std::vector<Entity*>& out) const override;

    std::string_view ClassName() const override { return "CargoPlane"; }
    void Reflect(Fields& f) override;

private:
    void DropCheck();
    void LeaveTick();
    bool ticking_ = false;
    bool announced_ = false;
};

}  // namespace game
