#pragma once
// A launcher that raises its rack at the firing point and fires a missile that destroys the
// protected friend unless the player shoots it down.

#include <string_view>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "forces/ShooterForceTurret.h"

namespace game {

class ScudLuncher : public ShooterForceTurret {
public:
    float TurretAngle = -45.f;  // degrees, the raised rack
    AudioClipRef warninfSound;
    TemplateRef ScudMissle;
    // The first for the lowered launcher, the second for the raised one.
    std::vector<Ref<engine::BoxCollider>> colliders;

    void ReachedFiringPoint() override;
    void Fire() override;

    std::string_view ClassName() const override { return "ScudLuncher"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
