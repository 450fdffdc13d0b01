/*
 * Runs the steps shared by all shots, from spending a round to the explosion at the far end.
 * TryShoot takes the round and raises onFire, which Start has bound to Fire; Fire counts a
 * projectile in flight, and Damage takes it off again when that projectile explodes. Ammo and
 * MisslesInAir together decide IsEmpty, so each counted launch needs one Damage call or a
 * correction by the launcher.
 */
#include "weapons/Weapon.h"

#include <string>

#include "core/DamageCalculator.h"
#include "engine/ui/Text.h"
#include "services/VibrateManager.h"
#include "weapons/Drone.h"
#include "weapons/EquipmentManager.h"

namespace game {

void Weapon::Initialize(int level, int ammo, int damageAmount) {
    Level = level;
    Ammo = ammo;
    DamageAmount = damageAmount;
    // A weapon that started before it was equipped would otherwise show 0 until its first shot.
    UpdateWeaponAmmoText();
}

void Weapon::UpdateWeaponAmmoText() {
    if (engine::Text* t = AmmoCount.Get()) t->text = std::to_string(Ammo);
}

void Weapon::FireAnimation() {
    if (Drone* d = Drone::instance.Get()) d->CurserAnimation();
}

void Weapon::Start() {
    UpdateWeaponAmmoText();
    // Fire is virtual, so the pointer to Weapon::Fire reaches the derived weapon's own launch.
    // Without this hook TryShoot would spend rounds and launch nothing.
    onFire.Add(this, &Weapon::Fire);
    if (EquipmentManager* m = EquipmentManager::Instance.Get()) onFireHitted.Add(m, &EquipmentManager::ShotHittedEvent);
}

void Weapon::Fire() {
    ++MisslesInAir;
    if (VibrateManager* v = VibrateManager::instance.Get())
        v->Vibrate(VibrateManager::kShotMilliseconds, VibrateManager::kShotAmplitude);
    if (EquipmentManager* m = EquipmentManager::Instance.Get()) m->onWeaponFire.Raise(type);
}

void Weapon::Damage(Vec3 MissleExplodePosition, GameObject* HitObject) {
    // Taken off before the explosion and onFireHitted, so listeners see the true state: after the
    // last round Ammo is 0, the count goes from 1 to 0, and IsEmpty is already true.
    --MisslesInAir;
    // Without a struck object there is no tag to choose effects by; the explosion below still
    // happens.
    if (HitObject) HitImpactFX(HitObject->tag(), MissleExplodePosition, math::Identity());
    const ExplosionDTO dto(MissleExplodePosition, DamagableLayer, DamageArea(), FalloffDamageArea(),
                           float(DamageAmount), ExplosionMultiplier(), MaxExplosionPower(), &weaponExtraCondition);
    const DamageInfo result = DamageCalculator::PerformExplosion(this, dto, HitObject, nullptr);
    onFireHitted.Raise(result);
    // The hit mark on the drone's display appears only when the explosion had a result.
    if (result.Resault != DamageResault::None)
        if (Drone* d = Drone::instance.Get()) d->HitEnemyHUD();
}

bool Weapon::IsEmpty() {
    // At or below zero: a projectile that explodes without a launch must not keep the battle
    // from ever ending.
    return MisslesInAir <= 0 && Ammo <= 0;
}

bool Weapon::TryShoot() {
    if (Ammo <= 0) {
        AudioManager::PlaySFX(Empty, kEmptyVolume, 1.f, 1.f, false);
        return false;
    }
    // The round goes before onFire is raised, so listeners read the rounds left: firing the last
    // one shows them Ammo 0.
    --Ammo;
    UpdateWeaponAmmoText();
    FireAnimation();
    onFire.Raise();
    return true;
}

void Weapon::HitImpactFX(const std::string& tag, Vec3 hitpoint, Quat rot) {
    const ImpactKind kind = ImpactKindOf(tag);
    PlayImpactSounds(*this, kind);
    // The sounds above play even when the weapon has no table.
    if (const ImpactTable* table = Impacts.Get()) table->Show(kind, hitpoint, rot, ExplosionOnAir, ExplosionOnWater);
}

WeaponStats Weapon::Stats() const {
    // Learned values are cached in mutable fields. A failed attempt is repeated on the next call;
    // after a success the round is not read again, so later changes to its speed do not show here.
    if (!roundsKnown_) roundsKnown_ = LearnRounds(reach_, muzzleSpeed_);
    return {ReadyToFire(), roundsKnown_, reach_, muzzleSpeed_, blast_};
}

void Weapon::Reflect(Fields& f) {
    Equimpment::Reflect(f);
    f("type", type);
    f("PoolName", PoolName);
    f("Empty", Empty);
    f("ExplosionOnGroundClips", ExplosionOnGroundClips);
    f("ExplosionOnWaterClips", ExplosionOnWaterClips);
    f("ExplosionOnVehicelClips", ExplosionOnVehicelClips);
    f("ExplosionOnlFlesh", ExplosionOnlFlesh);
    f("AmmoCount", AmmoCount);
    f("DamagableLayer", DamagableLayer);
    f("ExplosionOnAir", ExplosionOnAir);
    f("ExplosionOnWater", ExplosionOnWater);
    f("Impacts", Impacts);
}

}  // namespace game
