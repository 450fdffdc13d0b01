#pragma once
// The Hydra's pooled rocket: straight along its launch direction, gathering speed, or after
// the laser point when guided.

#include <string_view>

#include "weapons/WeaponMissleBase.h"

namespace game {

class Hydra70;

class Hydra70Missle : public WeaponMissleBase {
public:
    Ref<Hydra70> hydra70;
    float Speed = 80.f;
    float SpeedMax = 80.f;
    float SpeedMult = 1.f;  // growth of Speed per second

    void Explosion() override;

    void OnEnable() override;
    void FixedUpdate() override;

    std::string_view ClassName() const override { return "Hydra70Missle"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
