/*
 * Launches one missile per strike and routes its explosion back to the support that sent it. Use
 * creates the missile at the drone, aims it at a picked target or at the drone's look point, then
 * fills in the damage and any blast value that depends on the card. When the missile explodes it
 * raises the support's onHit, which marks the strike done. The guided strike also hangs a marker
 * on its target and removes it on landing.
 */
#include "cards/StrikeSupports.h"

#include "cards/TargetMarker.h"
#include "core/EntityManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "weapons/Drone.h"

namespace game {

void SupportMissle::Awake() {
    MissleBase::Awake();
    SetBlast();
}

void SupportMissle::Start() {
    MissleBase::Start();
    AudioManager::PlaySFX(ShootSounds, ShootShoundVolume, 1.f, 1.f, false);
    StartRoutine(SecondSounds(SecondSoundDelay()));
}

Routine SupportMissle::SecondSounds(float delay) {
    co_await Wait(delay);
    PlaySecondSounds();
}

void SupportMissle::PlaySecondSounds() {
    AudioManager::PlaySFX(ShootSounds2, ShootShoundVolume, 1.f, 1.f, false);
}

void SupportMissle::Die() {
    // Read before the base Die changes the state, so a repeated call on a missile already dead
    // raises no second onHit.
    const bool exploding = IsAlive();
    MissleBase::Die();
    // After the explosion: the support lands with what the blast did.
    if (exploding)
        if (SupportBehaviorBase* s = Behavior.Get()) s->onHit.Raise(damageResault);
}

void SupportMissle::Reflect(Fields& f) {
    MissleBase::Reflect(f);
    f("ShootSounds2", ShootSounds2);
}

void S_CruiseMissle_Missle::SetBlast() {
    blast = {20.f, 10.f, 4.f, 4.f};
}

// Replaces the base version, so this missile plays its two own clips and not ShootSounds2.
void S_CruiseMissle_Missle::PlaySecondSounds() {
    AudioManager::PlaySFX(ignite, ShootShoundVolume, 1.f, 1.f, false);
    AudioManager::PlaySFX(fly, ShootShoundVolume, 1.f, 1.f, false);
}

void S_CruiseMissle_Missle::Reflect(Fields& f) {
    SupportMissle::Reflect(f);
    f("ignite", ignite);
    f("fly", fly);
}

void S_HypersonicMissle_Missle::SetBlast() {
    blast = {15.f, 10.f, 8.f, 8.f};
}

void S_Jagm_Missle::SetBlast() {
    blast.damageArea = 15.f;
    blast.falloffDamageArea = 5.f;
}

void S_MOAB_Missle::SetBlast() {
    // The radius is the card's, set at launch.
    blast.falloffDamageArea = 10.f;
    blast.explosionMultiplier = 4.f;
    blast.maxExplosionPower = 4.f;
}

namespace {

Vec3 LookPoint(Drone& drone) {
    engine::RaycastHit hit;
    return drone.GetPointDroneLooking(hit);
}

Quat FacingCamera() {
    const engine::Camera* cam = engine::Camera::main();
    return cam ? math::LookRotation(cam->transform().Forward()) : math::Identity();
}

}  // namespace

void MissileStrikeSupport::Use() {
    SupportBehaviorBase::Use();
    Drone* drone = Drone::instance.Get();
    if (!drone || !missle) {
        Log::Error("{}: no drone or missile to launch", gameObject()->Name());
        return;
    }
    // Without a dedicated launch position the missile starts at the drone itself.
    const GameObject* launch = drone->MissleLunchPosition.Get();
    const Vec3 from = launch ? launch->transform().Position() : drone->transform().Position();
    GameObject* go = engine::Instantiate(missle, from, FacingCamera());
    auto* m = go ? go->GetComponent<SupportMissle>() : nullptr;
    if (!m) {
        Log::Error("{}: the missile template has no support missile", gameObject()->Name());
        // A copy without the expected component could never report a landing, so it is removed
        // from the scene.
        if (go) Destroy(go);
        return;
    }
    // A null pick is normal: it means the strike flies to a fixed point instead of following an
    // entity.
    if (Entity* target = PickTarget())
        m->Init(&target->transform());
    else
        m->Init(LookPoint(*drone));
    m->DamageAmount = Value1();
    // The hook runs once the missile exists and has its damage; S_MOAB uses it to write the
    // radius, 2 * 3 + 6 = 12 at level 3.
    Launched(*m);
    // Die reports through this link. Without it onHit would not be raised, isDone would stay false
    // and IsEmpty would never become true.
    m->Behavior = this;
}

void MissileStrikeSupport::Reflect(Fields& f) {
    f("missle", missle);
}

// Picking also starts loading the marker. With no enemy vehicle there is no marker, and the
// missile goes to the look point.
Entity* S_Jagm::PickTarget() {
    EntityManager* registry = EntityManager::Instance.Get();
    Entity* target = registry ? registry->GetNearestEnemyForceVehicle() : nullptr;
    if (target) InstanceMarker(&target->transform());
    return target;
}

// The base sets isDone, so a marker still loading is destroyed on arrival; DeleteMarker removes
// one that already hangs.
void S_Jagm::Hit(const DamageInfo& resault) {
    MissileStrikeSupport::Hit(resault);
    DeleteMarker();
}

void S_Jagm::InstanceMarker(Transform* Target) {
    if (!Target) return;
    LoadTargetMarker(*this, *Target, "آذرخش-۵", healthUiScale, [this](GameObject* m) {
        // The strike may have landed before the marker arrived.
        if (isDone)
            Destroy(m);
        else
            entityMarkerUi = m;
    });
}

void S_Jagm::DeleteMarker() {
    if (GameObject* m = entityMarkerUi.Get()) Destroy(m);
    entityMarkerUi = nullptr;
}

void S_Jagm::Reflect(Fields& f) {
    MissileStrikeSupport::Reflect(f);
    f("entityMarkerUi", entityMarkerUi);
    f("healthUiOffset", healthUiOffset);
    f("healthUiScale", healthUiScale);
}

}  // namespace game
