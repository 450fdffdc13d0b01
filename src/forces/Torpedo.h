#pragma once
// A torpedo that sinks the protected friend when it reaches it; shot on the way, it explodes
// where it dies.

#include <string_view>

#include "core/IDamager.h"
#include "engine/physics/LayerMask.h"
#include "forces/MovableForce.h"

namespace game {

class Torpedo : public MovableForce, public IDamager {
public:
    AudioClipRef EXP_SFX;
    TemplateRef EXP_VFX;
    bool hasDamagedTarget = false;  // blown up at its target
    engine::LayerMask DamagableLayer;
    float DamageArea = 4.f;
    float DamageAmount = 500.f;
    float FalloffDamageArea = 4.f;
    float ExplosionMultiplier = 5.f;
    float MaxExplosionPower = 5.f;

    // The target is hurt by its death only from this near.
    static constexpr float kNearTarget = 6.f;

    void ReachedLastPoint() override;
    void Die() override;

    std::string_view ClassName() const override { return "Torpedo"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
