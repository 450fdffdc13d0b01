#pragma once
// What the Hydra pod and the Hellfire rack share: one projectile per press of their button,
// no second attempt within NextTimeToFire seconds of the last, laser guidance or not.

#include <string_view>

#include "weapons/Weapon.h"

namespace engine {
class Button;
}

namespace game {

class MissileWeapon : public Weapon {
public:
    bool hasLaser = false;
    float NextTimeToFire = 2.f;
    float currentTime = 0.f;  // since the last fire attempt
    Ref<engine::Button> shootButton;
    Ref<GameObject> MissleSpawnPoint;

    // One fire attempt: nothing within the cool-down; the Empty sound with no round left.
    void TryFire();
    // The key that fires this weapon.
    virtual std::string_view FireKey() const = 0;

protected:
    bool ReadyToFire() const override { return currentTime >= NextTimeToFire; }

public:
    void Start() override;
    void Update() override;

    void Reflect(Fields& f) override;

private:
    void FireKeyPressed(bool down);

protected:
    // Where a projectile starts, turned to fly along the view.
    void LaunchPose(Vec3& position, Quat& rotation) const;
};

}  // namespace game
