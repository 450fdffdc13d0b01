#pragma once
// A truck that drives up to the protected friend and blows itself up there; shot on the way,
// it still explodes where it dies.

#include <string_view>

#include "core/IDamager.h"
#include "core/IVehicle.h"
#include "engine/physics/LayerMask.h"
#include "forces/MovableForce.h"

namespace game {

class FuelTruck : public MovableForce, public IVehicle, public IDamager {
public:
    AudioClipRef FuelTRuckEXP;
    bool hasDamagedTarget = false;  // blown up at its target
    engine::LayerMask DamagableLayer;
    float DamageArea = 10.f;
    float DamageAmount = 200.f;
    float FalloffDamageArea = 4.f;
    float ExplosionMultiplier = 5.f;
    float MaxExplosionPower = 5.f;

    // The target is hurt by its death only from this near.
    static constexpr float kNearTarget = 6.f;

    void ReachedLastPoint() override;
    void Die() override;

    std::string_view ClassName() const override { return "FuelTruck"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
