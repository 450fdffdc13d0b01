#pragma once
// What the barrel and the car share: shot to death, they blow up once at the end of that frame,
// throw their debris and damage everything around (other props included, so they chain).

#include <cstdint>
#include <string_view>

#include "core/Entity.h"
#include "core/ExplosionDTO.h"
#include "core/IBlastOnDeath.h"
#include "core/IDamager.h"
#include "engine/physics/LayerMask.h"
#include "forces/IEnvironmentExplosive.h"
#include "services/AudioManager.h"

namespace game {

class ExplosiveProp : public Entity, public IDamager, public IEnvironmentExplosive, public IBlastOnDeath {
public:
    TemplateRef ExplodedPrefab;  // debris
    AudioClipRef ExplodeAudio;
    int32_t DamageAmount = 0;
    // Full damage only at its centre (its falloff is 1); stored flat without a falloff.
    BlastShape blast{0.f, 1.f, 0.f, 0.f};
    engine::LayerMask DamagableLayer;
    Vec2 ExplosionForceRange{7.f, 15.f};
    Vec2 ExplosionRadius{2.f, 8.f};
    Vec2 UpwardsModifier{0.5f, 5.f};
    bool isDied = false;

    bool PendingBlast(DeathBlast& out) const override {
        if (isDied) return false;
        out = {transform().Position(), blast.damageArea, blast.falloffDamageArea, float(DamageAmount)};
        return true;
    }

    // Props are shot by the drone and belong to neither side.
    ExplosiveProp();

    void Start() override;
    void GetDataFromDrone() override;
    void Die() override;

    void Reflect(Fields& f) override;

protected:
    virtual void BeforeBlast() {}  // the car's own effect
    virtual void PooledBlast() {}  // the barrel's pooled effect
    virtual float DestroyDelay() const = 0;

private:
    Routine Explode();
    bool exploding_ = false;
};

}  // namespace game
