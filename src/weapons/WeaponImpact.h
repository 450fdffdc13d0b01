#pragma once
// What the drone's weapons do at an impact depends on the struck object's tag; the sounds are
// the same for all three weapons, the effects each weapon shows are its ImpactTable, content
// (data/weapons/impacts.json) that the weapon's Impacts field names.

#include <string>
#include <string_view>
#include <vector>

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

// One effect an impact shows, in the table's order: a pooled effect shown at the hit (moved by
// `offset`, or taken turned to the hit's rotation when `alongHit`), or the weapon's own air or
// water explosion template when it has one.
struct ImpactEffect {
    std::string pool;
    Vec3 offset{0.f, 0.f, 0.f};
    bool alongHit = false;
    bool airExplosion = false;    // the weapon's ExplosionOnAir
    bool waterExplosion = false;  // the weapon's ExplosionOnWater

    void Reflect(Fields& f);
};

// A weapon's effects for each kind of impact.
class ImpactTable : public DataAsset {
public:
    std::vector<ImpactEffect> Water, Vehicle, VehicleAir, Flesh, Ground;

    const std::vector<ImpactEffect>& For(ImpactKind kind) const;
    // Shows the effects of `kind` at the hit; the templates are the weapon's (empty: none).
    void Show(ImpactKind kind, Vec3 hitpoint, Quat rot, const TemplateRef& onAir, const TemplateRef& onWater) const;

    std::string_view ClassName() const override { return "ImpactTable"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
