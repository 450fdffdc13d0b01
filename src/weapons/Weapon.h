#pragma once
// Base of the drone's three weapons: level, ammunition and damage for this battle, projectiles
// in flight, the bonus by victim kind, the fire and hit events buffs attach to, and the step
// that turns a projectile's impact into an explosion.

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "core/DamageInfo.h"
#include "core/ExplosionDTO.h"
#include "core/IDamager.h"
#include "engine/physics/LayerMask.h"
#include "services/AudioManager.h"
#include "weapons/Equimpment.h"
#include "weapons/IFirable.h"
#include "weapons/WeaponImpact.h"

namespace engine {
class Text;
}

namespace game {

// What a player can tell of a weapon by using it: whether a press now would fire (cool-down
// permitting; rounds left are Ammo), how far its rounds carry before they burst and how fast
// they leave (known once it has rounds to learn them from), and the blast at their end.
struct WeaponStats {
    bool ready = false;
    bool roundsKnown = false;
    float reach = 0.f;
    float muzzleSpeed = 0.f;
    BlastShape blast;
};

class Weapon : public Equimpment, public IFirable, public IDamager {
public:
    WeaponType type = WeaponType::None;
    int Level = 0;
    int Ammo = 0;
    int DamageAmount = 0;
    // Pools this weapon's projectiles and effects need; filled when the weapon is equipped.
    std::vector<std::string> PoolName;
    // The live map: explosions read it, so later buff changes count.
    WeaponExtraCondition weaponExtraCondition = NewWeaponExtraCondition();
    Event<> onFire;                         // once per shot that leaves the weapon
    Event<const DamageInfo&> onFireHitted;  // once per impact, after the damage
    AudioClipRef Empty;
    std::vector<AudioClipRef> ExplosionOnGroundClips;
    std::vector<AudioClipRef> ExplosionOnWaterClips;
    std::vector<AudioClipRef> ExplosionOnVehicelClips;
    std::vector<AudioClipRef> ExplosionOnlFlesh;
    Ref<engine::Text> AmmoCount;
    engine::LayerMask DamagableLayer;
    TemplateRef ExplosionOnAir;
    TemplateRef ExplosionOnWater;
    Ref<ImpactTable> Impacts;  // the effects at each kind of impact
    int MisslesInAir = 0;

    static constexpr float kEmptyVolume = 0.3f;

    // Each weapon sets its own blast defaults; content and buffs change them.
    float DamageArea() const { return blast_.damageArea; }
    void SetDamageArea(float v) { blast_.damageArea = v; }
    float FalloffDamageArea() const { return blast_.falloffDamageArea; }
    void SetFalloffDamageArea(float v) { blast_.falloffDamageArea = v; }
    float ExplosionMultiplier() const { return blast_.explosionMultiplier; }
    void SetExplosionMultiplier(float v) { blast_.explosionMultiplier = v; }
    float MaxExplosionPower() const { return blast_.maxExplosionPower; }
    void SetMaxExplosionPower(float v) { blast_.maxExplosionPower = v; }

    void Initialize(int level, int ammo, int damageAmount);
    void UpdateWeaponAmmoText();
    void FireAnimation();

    // Shows the ammunition and hooks Fire and the equipment manager's check to the events.
    void Start() override;
    // The part every shot shares; a weapon's own Fire calls it first, then launches.
    virtual void Fire();
    // A projectile exploded at MissleExplodePosition, having struck HitObject (or nothing).
    virtual void Damage(Vec3 MissleExplodePosition, GameObject* HitObject);
    // Sounds and effects at an impact, chosen by the struck object's tag: the impact sounds,
    // then the Impacts table's effects for that kind.
    virtual void HitImpactFX(const std::string& tag, Vec3 hitpoint, Quat rot);
    // The stats the pilot (and a player) goes by; cheap once the rounds are known.
    WeaponStats Stats() const;

    // No round left and nothing in flight.
    bool IsEmpty() override;

    WeaponType DamagerWeaponType() const override { return type; }

    std::string_view ClassName() const override { return "Weapon"; }
    void Reflect(Fields& f) override;

protected:
    // A fire attempt past the weapon's own cool-down: with no round left the Empty sound plays
    // and nothing changes (false); otherwise one round goes, the counter and the crosshair show
    // it and onFire is raised.
    bool TryShoot();

    // Whether a press now would fire, cool-down permitting.
    virtual bool ReadyToFire() const { return true; }
    // Learns reach and muzzle speed from a round waiting in the weapon's pool; false while
    // there is none.
    virtual bool LearnRounds(float& reach, float& muzzleSpeed) const {
        (void)reach;
        (void)muzzleSpeed;
        return false;
    }

    BlastShape blast_;

private:
    mutable bool roundsKnown_ = false;
    mutable float reach_ = 0.f, muzzleSpeed_ = 0.f;
};

}  // namespace game
