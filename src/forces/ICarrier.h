#pragma once
// Extension point for units that bring other units into the battle: troop trucks and the two
// transport helicopters (their Soldiers), cargo planes (the entity of each Parachute). The
// force factory puts the carried units in the level's roster.

#include <vector>

namespace game {

class Entity;

class ICarrier {
public:
    virtual ~ICarrier() = default;
    // Appends every place, in unloading order; places left empty in the content are null.
    virtual void CarriedUnits(std::vector<Entity*>& out) const = 0;
};

}  // namespace game
