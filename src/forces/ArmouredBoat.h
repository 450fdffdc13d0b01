#pragma once
// Armoured boats: turret shooters on water that stop their wake at the end of their course and
// sink when destroyed instead of vanishing.

#include <string_view>

#include "forces/ShooterForceTurret.h"

namespace game {

class ArmouredBoat : public ShooterForceTurret {
public:
    Ref<GameObject> effects;  // holds the wake particle effects

    static constexpr float kSinkDepth = 5.f;      // world units
    static constexpr float kSinkDuration = 12.f;  // seconds

    void Start() override;
    void ReachedLastPoint() override;
    void Die() override;

    std::string_view ClassName() const override { return "ArmouredBoat"; }
    void Reflect(Fields& f) override;

private:
    void StopEffects();
    bool sinking_ = false;
};

class Digny : public ArmouredBoat {
public:
    std::string_view ClassName() const override { return "Digny"; }
};

}  // namespace game
