#pragma once
// A truck that drives up to the protected friend and blows itself up there; shot on the way,
// it still explodes where it dies.

#include <string_view>

#include "core/IBlastOnDeath.h"
#include "core/IVehicle.h"
#include "forces/RammingForce.h"

namespace game {

class FuelTruck : public RammingForce, public IVehicle, public IBlastOnDeath {
public:
    AudioClipRef FuelTRuckEXP;

    bool PendingBlast(DeathBlast& out) const override {
        if (hasDamagedTarget) return false;
        out = {transform().Position(), blast.damageArea, blast.falloffDamageArea, DamageAmount};
        return true;
    }

    std::string_view ClassName() const override { return "FuelTruck"; }
    void Reflect(Fields& f) override;

protected:
    void Ram(Entity& target) override;
    void BlowUp(const Vec3& at) override;
};

}  // namespace game
