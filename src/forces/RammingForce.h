#pragma once
// A unit that drives (or swims) up to the protected friend and blows itself up there; shot on
// the way, it still explodes where it dies, hurting the friend only from near. The fuel truck
// and the torpedo differ only in what the ram does to the friend and in their sound and look.

#include "core/ExplosionDTO.h"
#include "core/IDamager.h"
#include "engine/physics/LayerMask.h"
#include "forces/MovableForce.h"

namespace game {

class RammingForce : public MovableForce, public IDamager {
public:
    bool hasDamagedTarget = false;  // blown up at its target
    engine::LayerMask DamagableLayer;
    float DamageAmount = 200.f;
    BlastShape blast{10.f, 4.f, 5.f, 5.f};  // stored flat: DamageArea, FalloffDamageArea, ...

    // The target is hurt by its death only from this near.
    static constexpr float kNearTarget = 6.f;

    void ReachedLastPoint() override;
    void Die() override;

protected:
    // What reaching the target does to it (its health is there).
    virtual void Ram(Entity& target) = 0;
    // After the ram has killed this unit, before it counts as blown up at the target.
    virtual void AfterRam() {}
    // When it dies away from its target, before it leaves the registry.
    virtual void BlowUp(const Vec3& at) = 0;
    // The fire damage of its kind, what it deals the target near it.
    int32_t FireDamage() const;
    // The fields every ramming unit has, after the subclass's own.
    void ReflectRam(Fields& f);
};

}  // namespace game
