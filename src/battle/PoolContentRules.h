#pragma once
// Rules the content checker applies to the pools, for what the code takes on trust:
// - a pool name appears once per manager (filling a pool by name needs exactly one), and
//   every pool has a template (how many copies it makes is bounded where the field is declared);
// - every battle scene (one with a ForceFactory) has a pool manager that declares every pool
//   the code asks for by name, and every pool a weapon fills when it is equipped.

#include <array>
#include <string_view>

namespace engine {
struct CheckedScene;
struct ContentReport;
}  // namespace engine

namespace game {

// The pools the code asks for by name.
inline constexpr std::array<std::string_view, 15> kGamePoolNames = {
    "GunBullet",
    "Missle_hydra",
    "BulletRay",
    "LandExplosion1",
    "impact_1",
    "impact_2",
    "impact_hydra",
    "gun_impact",
    "gun_impact_water",
    "MetalImpact",
    "Explosion_Big",
    "Explosion_Nuke",
    "PF_VFX_ExplosionLargeWaterImpact",
    "ExplosiveBarrel",
    "Scorch",
};

void CheckPoolScene(const engine::CheckedScene& scene, engine::ContentReport& report);
void CheckWeaponPools(const engine::CheckedScene& scene, engine::ContentReport& report);
// Adds CheckPoolScene and CheckWeaponPools to the content check.
void AddPoolContentRules();

}  // namespace game
