#pragma once
// Which fire button the autopilot presses for a target: the gun for infantry, for shooting
// missiles down and for vehicles a few rounds finish, rockets and Hellfires for the rest.
// Missiles go to soldiers only once the gun is dry (or the unit shrugs off bullets); the gun
// goes to heavy vehicles only once both launchers are.

#include <limits>

#include "Common.h"
#include "bot/TargetChooser.h"

namespace game {

enum class BotWeapon { None, Gun, Hydra, Hellfire };

// What the battle screen shows of one weapon.
struct WeaponView {
    bool owned = false;
    int ammo = 0;
    bool ready = false;  // past its cool-down
    bool has() const { return owned && ammo > 0; }
};

struct ArmsView {
    WeaponView gun, hydra, hellfire;
    bool hydraGuided = false;     // the rockets ride the laser (a buff card)
    bool guidedInFlight = false;  // a munition is riding the laser onto the target (the beam shows)
    float gunDamage = 0.f;        // per round; 0 when unknown
    // Unguided rockets crawl and burn out a few units from the pod: out of their reach they are
    // a waste, whatever else holds.
    bool hydraInReach = true;
    bool gunInReach = true;  // the rounds burst at the end of their flight, short of a unit beyond
};

// A vehicle this many gun rounds finish gets the gun, launchers or not: the rockets are few.
inline constexpr float kGunRoundsForVehicle = 8.f;
// Tougher than this counts as heavy, whatever it is: the destroyer, a big boat.
inline constexpr float kHeavyHitPoints = 400.f;

// BotWeapon::None means hold fire for now (a launcher is cooling down or a shot is on its way).
// `hitPoints` is what the unit's health bar shows.
BotWeapon ChooseWeapon(TargetKind kind, EntityTechnicalType technical, WeaponFilter filter, const ArmsView& arms,
                       float hitPoints = std::numeric_limits<float>::infinity());

}  // namespace game
