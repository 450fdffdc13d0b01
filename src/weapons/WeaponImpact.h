#pragma once
// What the drone's weapons do at an impact depends on the struck object's tag; the sounds are
// the same for all three weapons, the effects differ.

#include <string_view>

#include "Common.h"

namespace game {

class Weapon;

enum class ImpactKind { Water, Vehicle, VehicleAir, Flesh, Ground };

namespace ImpactTags {
inline constexpr std::string_view Water = "WaterCollider";
inline constexpr std::string_view Vehicle = "Vehicle";
inline constexpr std::string_view VehicleAir = "Vehicle_Air";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view Bullet = "Bullet";
}  // namespace ImpactTags

ImpactKind ImpactKindOf(std::string_view tag);
// Water 0.8; vehicles ground 1 and vehicle 0.6; flesh 1 and ground 1; anything else ground 1.
void PlayImpactSounds(const Weapon& weapon, ImpactKind kind);
// Water and air hits have their own splash or fireball instead of the weapon's ground blast.
inline bool LeavesGroundBlast(ImpactKind kind) { return kind != ImpactKind::Water && kind != ImpactKind::VehicleAir; }

}  // namespace game
