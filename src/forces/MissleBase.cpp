/*
 * Flies a missile along a quadratic Bezier curve and makes it explode at most once per flight.
 * Init chooses the destination, Start fixes the curve and starts the lifetime, and Update moves
 * the missile until t reaches 1. Arrival, contact and lifetime all go through RaiseDie, and Die
 * then marks the missile dead, shows the impact, deals the damage and calls End. The dead mark is
 * what stops further movement and contacts.
 */
#include "forces/MissleBase.h"

#include <algorithm>
#include <cmath>

#include "core/DamageCalculator.h"
#include "core/Health.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/Collider.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/Drone.h"

namespace game {

void MissleBase::Init(Transform* destination) {
    // With a null destination the missile keeps the DestinationPoint it already had and flies
    // there.
    Destination = destination ? destination->gameObject() : nullptr;
    if (destination) DestinationPoint = destination->Position();
    DynamicDestination = true;
}

void MissleBase::Init(const Vec3& destination) {
    Destination = nullptr;
    DestinationPoint = destination;
    DynamicDestination = false;
}

void MissleBase::Start() {
    startPoint = transform().Position();
    // Clearing the death marks and t lets a Start on an already used missile begin a fresh flight.
    if (health) health->isDead = false;
    ownDeath_ = false;
    t = 0.f;
    StartRoutine(LifeTime(DeactiveTime));
    if (DynamicDestination)
        if (GameObject* d = Destination.Get()) DestinationPoint = d->transform().Position();
    const float h = hasRandomHeight ? Random::Range(RandomHeight.x, RandomHeight.y) : height;
    // The control point sits h above the middle of the path, but the curve rises only half as far:
    // with both ends at height 0 and h at 50, its top is at 25. It is not moved later, even when
    // the destination moves.
    controlPoint = (startPoint + DestinationPoint) * 0.5f + math::Up * h;
}

Vec3 MissleBase::CurvePoint(float at) const {
    const float u = 1.f - at;
    return u * u * startPoint + 2.f * u * at * controlPoint + at * at * DestinationPoint;
}

Vec3 MissleBase::CurveDerivative(float at) const {
    return 2.f * (1.f - at) * (controlPoint - startPoint) + 2.f * at * (DestinationPoint - controlPoint);
}

void MissleBase::Update() {
    if (!IsAlive()) return;
    // A destination that disappeared leaves its last known point.
    if (DynamicDestination)
        if (GameObject* d = Destination.Get()) DestinationPoint = d->transform().Position();
    const Vec3 tangent = CurveDerivative(t);
    const float speed = glm::length(tangent);
    // Too short a tangent gives no direction to face and would spoil the division below.
    if (speed < 0.001f) return;
    // Dividing by the tangent's length turns distance into a step of t, which keeps the speed even
    // along the curve. At Speed 25, a frame of 0.02 s and a tangent of length 100, t grows by 0.5
    // / 100 = 0.005.
    t = std::clamp(t + Speed * Time::deltaTime / speed, 0.f, 1.f);
    Transform& tr = transform();
    const Quat wanted = math::LookRotation(tangent / speed);
    tr.SetRotation(math::Slerp(tr.Rotation(), wanted, std::min(1.f, Time::deltaTime * rotateSpeed)));
    tr.SetPosition(CurvePoint(t));
    if (t >= 1.f) OnReachDestination();
}

void MissleBase::OnReachDestination() {
    RaiseDie();
}

void MissleBase::OnTriggerEnter(engine::Collider& other) {
    GameObject* go = other.gameObject();
    if (!IsAlive() || !go) return;
    // An empty mask ignores nothing.
    if (IgnoreLayer.value != 0 && IgnoreLayer.Contains(go->layer())) return;
    // Recorded even if the contact does not stop the missile, because Die picks the impact effect
    // by the last object touched. This is how water passed on the way leads to the water effect.
    HitObject = go;
    // Terrain and buildings on the way do not stop it.
    if (go->CompareTag("Player") || go->CompareTag("Vehicle_Air")) OnReachDestination();
}

Routine MissleBase::LifeTime(float seconds) {
    co_await Wait(seconds);
    if (IsAlive()) RaiseDie();
    // Ends a missile that is still active at this point, for instance one whose death event did
    // not lead to End.
    if (!gameObject()->IsDestroyPending() && gameObject()->activeSelf()) End();
}

void MissleBase::RaiseDie() {
    // With listeners, the event alone carries the death, and Die runs only if one of them calls
    // it. Calling Die here as well would bypass them.
    if (health && health->onDie.Count() > 0)
        health->onDie.Raise();
    else
        Die();
}

bool MissleBase::IsAlive() const {
    return health ? !health->isDead : !ownDeath_;
}

void MissleBase::Die() {
    if (!IsAlive()) return;
    // Marked at once: a second arrival or contact in the same frame must not explode again.
    if (health) health->isDead = true;
    ownDeath_ = true;
    const Vec3 position = transform().Position();
    // A missile that touched nothing shows no impact effect and plays no sound, but still deals
    // its damage.
    if (GameObject* hit = HitObject.Get()) HitImpactFX(hit->tag(), position, math::Identity());
    if (DamageOnDie) {
        const ExplosionDTO explosion(position, DamagableLayer, blast.damageArea, blast.falloffDamageArea,
                                     float(DamageAmount), blast.explosionMultiplier, blast.maxExplosionPower, nullptr);
        damageResault = DamageCalculator::PerformExplosion(this, explosion, HitObject.Get(), nullptr);
        // Only a friendly missile that had some effect gives the player the hit mark.
        if (Type == EntityType::Freind && damageResault.Resault != DamageResault::None)
            if (Drone* drone = Drone::instance.Get()) drone->HitEnemyHUD();
    }
    End();
}

void MissleBase::End() {
    if (Destroyable)
        Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

void MissleBase::HitImpactFX(std::string_view tag, const Vec3& hitpoint, const Quat& rot) {
    (void)rot;
    if (tag == "WaterCollider") {
        AudioManager::PlaySFX(ExplosionOnWaterClips, 0.8f, 1.f, 1.f, false);
        ObjectPoolingManager::Show("PF_VFX_ExplosionLargeWaterImpact", hitpoint, true);
        return;
    }
    if (tag == "Vehicle_Air") {
        ObjectPoolingManager::Show("MetalImpact", hitpoint, true);
        if (VFX_Air_Explosion) engine::Instantiate(VFX_Air_Explosion, hitpoint, math::Identity());
        if (!DieSounds.empty()) AudioManager::PlaySFX(DieSounds, DieSoundVolume, 1.f, 1.f, false);
        return;
    }
    // Hitting the drone leaves no marks but still gets the sound and explosion below.
    if (tag != "Player" && useDecal) {
        const Vec3 at = hitpoint + math::Up * 0.1f;
        ObjectPoolingManager::Show("impact_1", at, true);
        ObjectPoolingManager::Show("impact_1", at + math::Right * 3.f, true);
    }
    if (!DieSounds.empty()) AudioManager::PlaySFX(DieSounds, DieSoundVolume, 1.f, 1.f, false);
    if (VFX_Explosion) engine::Instantiate(VFX_Explosion, transform().Position(), math::Identity());
}

void MissleBase::MakeGameElement() {
    Type = EntityType::GameElement;
    _isNecessaryToKill = false;
}

void MissleBase::Reflect(Fields& f) {
    Entity::Reflect(f);
    f("DamageAmount", DamageAmount);
    blast.ReflectFlat(f);
    f("useDecal", useDecal);
    f("DamageOnDie", DamageOnDie);
    f("DamagableLayer", DamagableLayer);
    f("IgnoreLayer", IgnoreLayer);
    f("Destroyable", Destroyable);
    f("Speed", Speed);
    f("VFX_Explosion", VFX_Explosion);
    f("VFX_Air_Explosion", VFX_Air_Explosion);
    f("ExplosionOnWaterClips", ExplosionOnWaterClips);
    f("DieSounds", DieSounds);
    f("DieSoundVolume", DieSoundVolume);
    f("DeactiveTime", DeactiveTime);
    f("ShootSounds", ShootSounds);
    f("ShootShoundVolume", ShootShoundVolume);
    f("Destination", Destination);
    f("DestinationPoint", DestinationPoint);
    f("DynamicDestination", DynamicDestination);
    f("height", height);
    f("hasRandomHeight", hasRandomHeight);
    f("RandomHeight", RandomHeight);
    f("rotateSpeed", rotateSpeed);
}

}  // namespace game
