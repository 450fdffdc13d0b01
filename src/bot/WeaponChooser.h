#pragma once
// Which fire button the autopilot presses for a target: the gun for infantry and for shooting
// missiles down, rockets and Hellfires for vehicles. Missiles go to soldiers only once the gun
// is dry (or the unit shrugs off bullets); the gun goes to vehicles only once both launchers are.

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
    bool hydraGuided = false;     // the rockets ride the laser (a buff card); unguided they crawl
    bool guidedInFlight = false;  // a munition is riding the laser onto the target (the beam shows)
};

// BotWeapon::None means hold fire for now (a launcher is cooling down or a shot is on its way).
BotWeapon ChooseWeapon(TargetKind kind, EntityTechnicalType technical, WeaponFilter filter, const ArmsView& arms);

}  // namespace game
