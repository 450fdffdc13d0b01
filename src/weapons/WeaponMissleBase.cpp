#include "weapons/WeaponMissleBase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/Drone.h"

namespace game {

void WeaponMissleBase::Init(bool _haslaser) {
    hasLaser = _haslaser;
    isDestoyed = false;
    HitObject = nullptr;
    heldLaser_ = false;
    if (hasLaser)
        if (Drone* d = Drone::instance.Get()) {
            d->onStartLaser.Raise();
            heldLaser_ = true;
        }
}

void WeaponMissleBase::Start() {
    onExplode.Add(this, &WeaponMissleBase::Explosion);
}

void WeaponMissleBase::OnEnable() {
    // Our own timer: a pooled rocket's earlier timer must not fire into its next flight.
    lifeEnds_ = Time::timeAsDouble + double(kLifeSeconds);
}

void WeaponMissleBase::Update() {
    if (!isDestoyed && Time::timeAsDouble >= lifeEnds_) RaiseExplode();
}

void WeaponMissleBase::RaiseExplode() {
    // Start subscribes Explosion; one that explodes before its first frame still explodes.
    if (onExplode.Count() == 0)
        Explosion();
    else
        onExplode.Raise();
}

void WeaponMissleBase::OnTriggerEnter(engine::Collider& other) {
    if (isDestoyed) return;
    HitObject = other.gameObject();
    RaiseExplode();
}

bool WeaponMissleBase::ExplodeOnce() {
    if (isDestoyed) return false;
    isDestoyed = true;
    if (heldLaser_) {
        heldLaser_ = false;
        if (Drone* d = Drone::instance.Get()) d->onStopLaser.Raise();
    }
    return true;
}

void WeaponMissleBase::Explosion() {
    ExplodeOnce();
}

engine::Rigidbody* WeaponMissleBase::Body() {
    if (!body_) body_ = GetComponent<engine::Rigidbody>();
    return body_.Get();
}

void WeaponMissleBase::FollowLaser(Vec3 _destination) {
    const float dt = Time::deltaTime;
    Transform& t = transform();
    const Vec3 toTarget = _destination - t.Position();
    // At the destination there is no direction to turn to; keep the heading.
    if (glm::length(toTarget) > 0.00001f) {
        const Quat target = math::LookRotation(glm::normalize(toTarget));
        t.SetRotation(math::RotateTowards(t.Rotation(), target, rotateSpeed * dt * 100.f));
    }
    t.SetPosition(t.Position() + t.Forward() * LaserFollowSpeed * dt);
}

void WeaponMissleBase::Reflect(Fields& f) {
    f("LaserFollowSpeed", LaserFollowSpeed);
    f("rotateSpeed", rotateSpeed);
}

}  // namespace game
