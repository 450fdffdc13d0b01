#pragma once
// Props that explode when shot take the drone's bonuses to environment explosions.

namespace game {

class IEnvironmentExplosive {
public:
    virtual ~IEnvironmentExplosive() = default;
    virtual void GetDataFromDrone() = 0;

protected:
    IEnvironmentExplosive() = default;
    IEnvironmentExplosive(const IEnvironmentExplosive&) = default;
    IEnvironmentExplosive& operator=(const IEnvironmentExplosive&) = default;
};

}  // namespace game
