/*
 * Turns button and key presses into fire attempts and limits their rate. Each input path ends in
 * TryFire, which checks the time Update has added up and passes the attempt to TryShoot; derived
 * weapons then use LaunchPose to place the projectile.
 */
#include "weapons/MissileWeapon.h"

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace game {

void MissileWeapon::Start() {
    Weapon::Start();
    if (engine::Button* b = shootButton.Get()) b->onClick.Add(this, &MissileWeapon::TryFire);
    engine::Input::Pressed(FireKey()).Add(this, &MissileWeapon::FireKeyPressed);
}

void MissileWeapon::FireKeyPressed(bool down) {
    if (down && isActiveAndEnabled()) TryFire();
}

void MissileWeapon::Update() {
    currentTime += Time::deltaTime;
    // The key also arrives through FireKeyPressed. Whichever comes first resets currentTime, so a
    // positive cool-down stops the other.
    if (engine::Input::GetButtonDown(FireKey())) {
        Log::Info("X pressed!");
        TryFire();
    }
}

void MissileWeapon::TryFire() {
    if (currentTime < NextTimeToFire) return;
    // Reset before the ammunition check, so an empty attempt costs a cool-down too. A press
    // refused at 1.9 of 2 seconds does not restart the wait.
    currentTime = 0.f;
    TryShoot();
}

void MissileWeapon::LaunchPose(Vec3& position, Quat& rotation) const {
    const GameObject* spawn = MissleSpawnPoint.Get();
    position = spawn ? spawn->transform().Position() : transform().Position();
    const engine::Camera* cam = engine::Camera::main();
    const Vec3 forward = cam ? cam->transform().Forward() : transform().Forward();
    rotation = math::LookRotation(forward);
}

void MissileWeapon::Reflect(Fields& f) {
    Weapon::Reflect(f);
    f("hasLaser", hasLaser);
    f("NextTimeToFire", NextTimeToFire);
    f("shootButton", shootButton);
    f("MissleSpawnPoint", MissleSpawnPoint);
}

}  // namespace game
