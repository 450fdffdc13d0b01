#pragma once
// What every buff of a battle may change: the drone and the three weapons (each may be none).

#include "Common.h"

namespace game {

class Drone;
class Weapon;

struct BuffEquipmentData {
    Ref<game::Drone> Drone;
    Ref<Weapon> Gun;
    Ref<Weapon> Hydra;
    Ref<Weapon> Hellfire;
};

}  // namespace game
