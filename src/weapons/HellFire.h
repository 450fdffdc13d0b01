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

    float DamageArea() const override { return damageArea_; }
    void SetDamageArea(float v) override { damageArea_ = v; }
    float FalloffDamageArea() const override { return falloffDamageArea_; }
    void SetFalloffDamageArea(float v) override { falloffDamageArea_ = v; }
    float ExplosionMultiplier() const override { return explosionMultiplier_; }
    void SetExplosionMultiplier(float v) override { explosionMultiplier_ = v; }
    float MaxExplosionPower() const override { return maxExplosionPower_; }
    void SetMaxExplosionPower(float v) override { maxExplosionPower_ = v; }

    void Fire() override;
    void Damage(Vec3 MissleExplodePosition, GameObject* HitObject) override;
    void HitImpactFX(const std::string& tag, Vec3 hitpoint, Quat rot) override;

    std::string_view ClassName() const override { return "HellFire"; }
    void Reflect(Fields& f) override;

protected:
    std::string_view FireKey() const override { return "C"; }

private:
    Routine Launch();

    float damageArea_ = 16.f;
    float falloffDamageArea_ = 8.f;
    float explosionMultiplier_ = 7.f;
    float maxExplosionPower_ = 7.f;
};

}  // namespace game
