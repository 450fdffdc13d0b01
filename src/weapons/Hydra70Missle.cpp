#include "weapons/Hydra70Missle.h"

#include "engine/physics/Rigidbody.h"
#include "weapons/Drone.h"
#include "weapons/Hydra70.h"

namespace game {

void Hydra70Missle::OnEnable() {
    WeaponMissleBase::OnEnable();
    // A guided flight moves by its transform; it must not keep the last flight's velocity.
    if (engine::Rigidbody* b = Body()) b->SetVelocity(Vec3(0.f));
}

void Hydra70Missle::FixedUpdate() {
    if (isDestoyed) return;
    if (hasLaser) {
        if (Drone* d = Drone::instance.Get()) FollowLaser(d->HitPoint);
        return;
    }
    // Scaled by the step as the templates are tuned: 80 gives 1.6 units a second at 50 Hz.
    const Vec3 velocity = transform().Forward() * Speed * Time::fixedDeltaTime;
    if (engine::Rigidbody* b = Body())
        b->SetVelocity(velocity);
    else
        transform().SetPosition(transform().Position() + velocity * Time::fixedDeltaTime);
    if (Speed < SpeedMax) Speed += SpeedMult * Time::fixedDeltaTime;
}

void Hydra70Missle::Explosion() {
    if (!ExplodeOnce()) return;
    if (Hydra70* launcher = hydra70.Get()) launcher->Damage(transform().Position(), HitObject.Get());
    if (engine::Rigidbody* b = Body()) b->SetVelocity(Vec3(0.f));
    gameObject()->SetActive(false);
}

void Hydra70Missle::Reflect(Fields& f) {
    WeaponMissleBase::Reflect(f);
    f("Speed", Speed);
    f("SpeedMax", SpeedMax);
    f("SpeedMult", SpeedMult);
}

}  // namespace game
