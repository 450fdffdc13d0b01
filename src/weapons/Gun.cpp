/*
 * Fires pooled bullets at a steady rate while the trigger is held. The screen button, the key and
 * presses made from code all raise the same two events, whose handlers only set or clear isFiring;
 * Update reads that flag and attempts a shot when enough time has passed. Fire then aims from the
 * middle of the view and sends a bullet from the muzzle toward that point.
 */
#include "weapons/Gun.h"

#include "core/BattleEvents.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/GunBullet.h"
#include "weapons/WeaponImpact.h"

namespace game {

Gun::Gun() {
    type = WeaponType::Gun;
    blast_ = {3.f, 0.7f, 2.f, 2.f};
}

void Gun::Awake() {
    onStartShoting.Add(this, &Gun::StartFiring);
    onStopShoting.Add(this, &Gun::StopFifring);
    if (BattleFlow* gm = BattleFlow::Current.Get()) gm->OnEnd.Add(this, &Gun::OnBattleEnd);
    if (engine::Button* b = shootButton.Get()) {
        b->onPointerDown.Add(this, &Gun::RaiseStartShoting);
        b->onPointerUp.Add(this, &Gun::RaiseStopShoting);
    }
    engine::Input::Pressed(kFireKey).Add(this, &Gun::FireKeyPressed);
    if (engine::AudioSource* s = GetComponent<engine::AudioSource>()) {
        s->SetLoop(false);
        source_ = s;
    }
}

void Gun::RaiseStartShoting() {
    onStartShoting.Raise();
}
void Gun::RaiseStopShoting() {
    onStopShoting.Raise();
}
// The key pressed from code (the pilot): what its frame-start edge does in Update, at once.
void Gun::FireKeyPressed(bool down) {
    // Update does not run on a disabled gun, so a press from code is ignored then too.
    if (!isActiveAndEnabled()) return;
    if (down)
        onStartShoting.Raise();
    else
        onStopShoting.Raise();
}
void Gun::OnBattleEnd(GameResult) {
    // Without this, a trigger still held when the battle ends would keep firing.
    isFiring = false;
}

void Gun::StartFiring() {
    isFiring = true;
}
void Gun::StopFifring() {
    isFiring = false;
}

void Gun::Update() {
    // At its starting value, the largest float, adding a frame's time rounds back to the same
    // number, so it does not overflow while waiting for the first press.
    _time += Time::deltaTime;
    if (engine::Input::GetButtonDown(kFireKey)) {
        onStartShoting.Raise();
        Log::Info("Z pressed!");
    }
    if (engine::Input::GetButtonUp(kFireKey)) {
        onStopShoting.Raise();
        Log::Info("Z released");
    }
    // With fireRate 0.133 and frames of 0.02 seconds, the seventh frame reaches 0.14 and fires.
    // The timer restarts for an attempt without rounds too, so the Empty sound repeats at the
    // firing rate.
    if (isFiring && _time >= fireRate) {
        // Reset, not reduced by fireRate: the rate holds at any frame rate only to the frame.
        _time = 0.f;
        TryFire();
    }
}

void Gun::TryFire() {
    TryShoot();
}

// Our own rounds and rockets crossing the view are not what the player aims at.
const int Gun::kAimLayers = engine::Physics::DefaultRaycastLayers & ~(1 << engine::Layers::Projectiles);

// The ray starts at the camera, not the muzzle, because the player aims with the middle of the
// view. With no main camera the gun's own position and direction stand in.
Vec3 Gun::AimPoint() const {
    const engine::Camera* cam = engine::Camera::main();
    const Transform& view = cam ? cam->transform() : transform();
    const Vec3 origin = view.Position();
    const Vec3 forward = view.Forward();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, forward, kAimRayLength, hit, kAimLayers)) return hit.point;
    return origin + forward * kAimMissDistance;
}

void Gun::Fire() {
    Weapon::Fire();
    if (!Shot.empty()) {
        // The index is public and the clip list can be shorter than it, so it is wrapped before
        // use. Three clips play as 0, 1, 2, 0.
        currentShotNumber %= int(Shot.size());
        if (engine::AudioSource* s = source_.Get()) s->PlayOneShot(Shot[size_t(currentShotNumber)].Get());
        currentShotNumber = (currentShotNumber + 1) % int(Shot.size());
    }
    const Vec3 aim = AimPoint();
    const GameObject* muzzle = BulletSpawnPoint.Get();
    const Vec3 from = muzzle ? muzzle->transform().Position() : transform().Position();
    GunBullet* bullet = ObjectPoolingManager::Take<GunBullet>(kBulletPool, from, math::Identity());
    if (!bullet) {
        // The round is spent, but no bullet flies: nothing will explode to take it back.
        --MisslesInAir;
        return;
    }
    // The direction runs from the muzzle to the aim point; using the camera's forward instead
    // would make bullets miss by the muzzle's offset from the view.
    bullet->Init(this, aim - from, aim);
}

bool Gun::LearnRounds(float& reach, float& muzzleSpeed) const {
    // Reads the figures from a pooled bullet: speed 200 and lifeTime 3 give a reach of 600. With
    // none in the pool it returns false and leaves both outputs untouched.
    const GunBullet* round = ObjectPoolingManager::FirstPooled<GunBullet>(kBulletPool);
    if (!round) return false;
    reach = round->speed * round->lifeTime;
    muzzleSpeed = round->speed;
    return true;
}

void Gun::Reflect(Fields& f) {
    Weapon::Reflect(f);
    blast_.ReflectFlat(f);
    f("fireRate", fireRate, engine::Within(0.01, 60));
    f("Shot", Shot);
    f("BulletSpawnPoint", BulletSpawnPoint);
    f("shootButton", shootButton);
}

}  // namespace game
