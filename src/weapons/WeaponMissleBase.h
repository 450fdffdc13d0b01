#pragma once
// Base of the Hydra rocket and the Hellfire missile: laser guidance, the steering step, and an
// explosion on contact or after ten seconds.

#include <string_view>

#include "Common.h"

namespace engine {
class Rigidbody;
}

namespace game {

class WeaponMissleBase : public Component {
public:
    static constexpr float kLifeSeconds = 10.f;

    bool hasLaser = false;
    float LaserFollowSpeed = 40.f;  // forward speed while steering
    float rotateSpeed = 0.8f;       // turns at most rotateSpeed * 100 degrees a second
    bool isDestoyed = false;
    Ref<GameObject> HitObject;
    Event<> onExplode;

    // Right after the launcher placed it.
    void Init(bool _haslaser);
    // One steering step of the current frame's (or physics step's) duration.
    void FollowLaser(Vec3 _destination);
    // The part both projectiles share; they add their launcher's explosion.
    virtual void Explosion();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Reflect(Fields& f) override;

protected:
    // Marks the projectile exploded and lets go of the laser; false when it already was.
    bool ExplodeOnce();
    engine::Rigidbody* Body();

private:
    void RaiseExplode();

    Ref<engine::Rigidbody> body_;
    double lifeEnds_ = 0.0;
    bool heldLaser_ = false;
};

}  // namespace game
