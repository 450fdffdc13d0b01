/*
 * Carries a pooled bullet from activation to its explosion. OnEnable wipes the previous flight and
 * sets the deadline, Init then supplies the gun and the aim point, and FixedUpdate moves nothing
 * until that is done. Init has to come after activation, because OnEnable clears isInitialized.
 * FixedUpdate and Update both end a flight through Explode, which reports to the gun and switches
 * the object off.
 */
#include "weapons/GunBullet.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/Gun.h"
#include "weapons/WeaponImpact.h"

namespace game {

Gun* GunBullet::gun() const {
    return gun_.Get();
}

void GunBullet::OnEnable() {
    isInitialized = false;
    isDestroyed = false;
    hittedPos = Vec3(0.f);
    if (!body_) body_ = GetComponent<engine::Rigidbody>();
    SetVelocity(Vec3(0.f));
    lifeEnds_ = Time::timeAsDouble + double(lifeTime);
}

void GunBullet::Init(Gun* owner, Vec3 dir, Vec3 hitPoint) {
    (void)dir;
    gun_ = owner;
    targetPos = hitPoint;
    Transform& t = transform();
    startPos = t.Position();
    startTime = Time::time;
    const Vec3 toTarget = hitPoint - startPos;
    // FixedUpdate flies along Forward, so this rotation is the course. A zero-length direction
    // cannot be normalized, so the bullet then keeps the rotation it has.
    if (glm::length(toTarget) > 0.00001f) t.SetRotation(math::LookRotation(glm::normalize(toTarget)));
    isInitialized = true;
}

void GunBullet::SetVelocity(const Vec3& v) {
    if (engine::Rigidbody* b = body_.Get()) b->SetVelocity(v);
}

void GunBullet::FixedUpdate() {
    if (!isInitialized || isDestroyed) return;
    Transform& t = transform();
    const Vec3 forward = t.Forward();
    SetVelocity(forward * speed);
    // Without a body the bullet moves itself, as the body would during this step.
    if (!body_) t.SetPosition(t.Position() + forward * speed * Time::fixedDeltaTime);

    const GameObject* nose = rayCaster.Get();
    const Vec3 from = nose ? nose->transform().Position() : t.Position();
    engine::RaycastHit hit;
    // The ray covers one step's travel plus the margin: at speed 60 and a 0.02 s step, 1.2 + 0.1 =
    // 1.3 units.
    if (engine::Physics::Raycast(from, forward, speed * Time::fixedDeltaTime + kRayMargin, hit, layer)) {
        GameObject* struck = hit.collider ? hit.collider->gameObject() : nullptr;
        // Another bullet ahead is no hit. This return also skips the distance check for this step.
        if (struck && struck->tag() == ImpactTags::Bullet) return;
        hittedPos = hit.point;
        Explode(struck);
        return;
    }
    // With the aim point 40 units from the start, the bullet bursts once it is more than 41 units
    // out.
    if (glm::length(t.Position() - startPos) > glm::length(targetPos - startPos) + kPastAimMargin) Explode(nullptr);
}

void GunBullet::Update() {
    if (!isDestroyed && Time::timeAsDouble >= lifeEnds_) Explode(nullptr);
}

void GunBullet::Explode(GameObject* hitObject) {
    if (isDestroyed) return;
    // Set before Damage, so a nested call returns at once and the gun gets one report per flight.
    isDestroyed = true;
    // A zero hittedPos means nothing was struck, so the blast is at the bullet itself.
    const Vec3 at = hittedPos == Vec3(0.f) ? transform().Position() : hittedPos;
    if (Gun* g = gun_.Get(); g && isInitialized) g->Damage(at, hitObject);
    SetVelocity(Vec3(0.f));
    gameObject()->SetActive(false);
}

void GunBullet::Reflect(Fields& f) {
    f("rayCaster", rayCaster);
    f("speed", speed);
    f("layer", layer);
}

}  // namespace game
