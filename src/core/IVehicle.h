#pragma once
// Marks vehicles (turret vehicles, helicopters, transport planes, trucks, jammers) for the
// weapons and supports that look for the nearest enemy vehicle.

namespace game {

class IVehicle {
public:
    virtual ~IVehicle() = default;
};

}  // namespace game
