#pragma once
// The Hellfire rack: one new missile per press, dropped and ignited 800 ms later, laser-guided
// unless a buff takes the laser away. Each impact shakes the drone's picture.

#include <string>
#include <string_view>

#include "weapons/MissileWeapon.h"

namespace game {

class HellFireMissle;

class HellFire : public MissileWeapon {
public:
    static constexpr float kIgnitionDelay = 0.8f;
    static constexpr float kGlitchSeconds = 3.f;
    static constexpr float kGlitchDelay = 0.5f;

    TemplateRef hellFireMissle;  // copied per launch, not pooled
    AudioClipRef ReleaseSound;
    AudioClipRef IgniteSound;

    HellFire();

    void Fire() override;
    void Damage(Vec3 MissleExplodePosition, GameObject* HitObject) override;

    std::string_view ClassName() const override { return "HellFire"; }
    void Reflect(Fields& f) override;

protected:
    std::string_view FireKey() const override { return "C"; }

private:
    Routine Launch();
};

}  // namespace game
