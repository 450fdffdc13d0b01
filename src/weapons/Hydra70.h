/*
 * Keeps this weapon's own four explosion values behind the base's virtual getters and setters.
 * Weapon::Damage reads them when a rocket explodes, not when it is launched, so a change made
 * during the flight counts. A press goes through MissileWeapon::TryFire and Weapon::TryShoot to
 * the onFire event, which calls Fire; HitImpactFX is called back from Damage.
 */
#pragma once
// The Hydra 70 rocket pod: one pooled rocket per press, unguided unless a buff gives it the
// laser.

#include <string>
#include <string_view>
#include <vector>

#include "weapons/MissileWeapon.h"

namespace game {

class Hydra70 : public MissileWeapon {
public:
    static constexpr std::string_view kRocketPool = "Missle_hydra";

    std::vector<AudioClipRef> LunchSounds;
    TemplateRef ExplosionOnWater;

    Hydra70();

    float DamageArea() const override { return damageArea_; }
    void SetDamageArea(float v) override { damageArea_ = v; }
    float FalloffDamageArea() const override { return falloffDamageArea_; }
    void SetFalloffDamageArea(float v) override { falloffDamageArea_ = v; }
    float ExplosionMultiplier() const override { return explosionMultiplier_; }
    void SetExplosionMultiplier(float v) override { explosionMultiplier_ = v; }
    float MaxExplosionPower() const override { return maxExplosionPower_; }
    void SetMaxExplosionPower(float v) override { maxExplosionPower_ = v; }

    void Fire() override;
    void HitImpactFX(const std::string& tag, Vec3 hitpoint, Quat rot) override;

    std::string_view ClassName() const override { return "Hydra70"; }
    void Reflect(Fields& f) override;

protected:
    // MissileWeapon::Update polls this key every frame; it ends in the same TryFire as the button.
    std::string_view FireKey() const override { return "X"; }

private:
    float damageArea_ = 9.5f;
    float falloffDamageArea_ = 6.f;
    float explosionMultiplier_ = 5.f;
    float maxExplosionPower_ = 5.f;
};

}  // namespace game
