/*
 * Sorts a struck object's tag into an impact kind and plays the weapon's clips for that kind, two
 * layers at once for vehicles and flesh. Tags are compared exactly, case included.
 */
#include "weapons/WeaponImpact.h"

#include "services/AudioManager.h"
#include "weapons/Weapon.h"

namespace game {

ImpactKind ImpactKindOf(std::string_view tag) {
    if (tag == ImpactTags::Water) return ImpactKind::Water;
    if (tag == ImpactTags::Vehicle) return ImpactKind::Vehicle;
    if (tag == ImpactTags::VehicleAir) return ImpactKind::VehicleAir;
    if (tag == ImpactTags::Enemy) return ImpactKind::Flesh;
    // ImpactTags::Bullet is not tested above, so that tag counts as ground too.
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
        // Both vehicle kinds sound the same; they stay separate because LeavesGroundBlast tells
        // them apart.
        case ImpactKind::VehicleAir:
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

}  // namespace game
