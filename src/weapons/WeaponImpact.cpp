/*
 * Chooses the sounds and effects of an impact from the struck object's tag. ImpactKindOf reduces
 * the tag to a kind, PlayImpactSounds plays the weapon's clips for it, and ImpactTable::Show walks
 * the list that For picks for the same kind. A new kind needs a case in both switches, otherwise
 * it is silent and shows the Ground effects.
 */
#include "weapons/WeaponImpact.h"

#include "engine/assets/Instantiate.h"
#include "services/AudioManager.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/Weapon.h"

namespace game {

// Compares whole tags, so "Vehicle_Air" does not match "Vehicle". An unknown or empty tag counts
// as Ground.
ImpactKind ImpactKindOf(std::string_view tag) {
    if (tag == ImpactTags::Water) return ImpactKind::Water;
    if (tag == ImpactTags::Vehicle) return ImpactKind::Vehicle;
    if (tag == ImpactTags::VehicleAir) return ImpactKind::VehicleAir;
    if (tag == ImpactTags::Enemy) return ImpactKind::Flesh;
    return ImpactKind::Ground;
}

void PlayImpactSounds(const Weapon& weapon, ImpactKind kind) {
    auto play = [](const std::vector<AudioClipRef>& clips, float volume) {
        AudioManager::PlaySFX(clips, volume, 1.f, 1.f, false);
    };
    switch (kind) {
        case ImpactKind::Water:
            play(weapon.ExplosionOnWaterClips, 0.8f);
            break;
        case ImpactKind::Vehicle:
        case ImpactKind::VehicleAir:
            // Vehicles layer two sounds, the ground blast at full volume and the vehicle clip at
            // 0.6 over it.
            play(weapon.ExplosionOnGroundClips, 1.f);
            play(weapon.ExplosionOnVehicelClips, 0.6f);
            break;
        case ImpactKind::Flesh:
            play(weapon.ExplosionOnlFlesh, 1.f);
            play(weapon.ExplosionOnGroundClips, 1.f);
            break;
        case ImpactKind::Ground:
            play(weapon.ExplosionOnGroundClips, 1.f);
            break;
    }
}

void ImpactEffect::Reflect(Fields& f) {
    f("pool", pool);
    f("offset", offset);
    f("alongHit", alongHit);
    f("airExplosion", airExplosion);
    f("waterExplosion", waterExplosion);
}

const std::vector<ImpactEffect>& ImpactTable::For(ImpactKind kind) const {
    switch (kind) {
        case ImpactKind::Water:
            return Water;
        case ImpactKind::Vehicle:
            return Vehicle;
        case ImpactKind::VehicleAir:
            return VehicleAir;
        case ImpactKind::Flesh:
            return Flesh;
        case ImpactKind::Ground:
            // Leaves the switch for the shared return, so a value outside the enum gets the Ground
            // list as well.
            break;
    }
    return Ground;
}

void ImpactTable::Show(ImpactKind kind, Vec3 hitpoint, Quat rot, const TemplateRef& onAir,
                       const TemplateRef& onWater) const {
    for (const ImpactEffect& e : For(kind)) {
        // The flags are tested in order, so airExplosion wins over waterExplosion and both win
        // over alongHit. The two template effects appear at the hit itself; pool and offset are
        // not used for them, and an unset template shows nothing.
        if (e.airExplosion) {
            if (onAir) engine::Instantiate(onAir, hitpoint, math::Identity());
        } else if (e.waterExplosion) {
            if (onWater) engine::Instantiate(onWater, hitpoint, math::Identity());
        } else if (e.alongHit) {
            (void)ObjectPoolingManager::Take(e.pool, hitpoint + e.offset, rot);
        } else {
            // The rotation is not passed on here, only the moved point: a hit at (10, 0, 5) with
            // offset (0, 1, 0) shows at (10, 1, 5).
            ObjectPoolingManager::Show(e.pool, hitpoint + e.offset, true);
        }
    }
}

void ImpactTable::Reflect(Fields& f) {
    f("Water", Water);
    f("Vehicle", Vehicle);
    f("VehicleAir", VehicleAir);
    f("Flesh", Flesh);
    f("Ground", Ground);
}

}  // namespace game
