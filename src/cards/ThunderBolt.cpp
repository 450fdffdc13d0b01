/*
 * Sends an aircraft over the target to drop a line of explosions. Use creates the aircraft and
 * hands it the target or look point, which its Start needs, along with the support link and the
 * damage. The aircraft approaches in state 0, drops the bomb line near its aim point, then flies
 * out in state 1 and is destroyed. The bomb line sets off its points one after another and raises
 * the support's onHit for each, so one call-in can land several times.
 */
#include "cards/ThunderBolt.h"

#include <algorithm>
#include <cmath>

#include "cards/TargetMarker.h"
#include "core/DamageCalculator.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/Physics.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/Drone.h"

namespace game {

void S_ThunderBolt::Use() {
    SupportBehaviorBase::Use();
    if (!missle) {
        Log::Error("{}: no aircraft template", gameObject()->Name());
        return;
    }
    // The origin is only a placeholder; the aircraft's Start moves it to the real starting point.
    GameObject* go = engine::Instantiate(missle, Vec3(0.f), math::Identity());
    auto* aircraft = go ? go->GetComponent<S_ThunderBolt_Missle>() : nullptr;
    if (!aircraft) {
        Log::Error("{}: the aircraft template has no S_ThunderBolt_Missle", gameObject()->Name());
        if (go) Destroy(go);
        return;
    }
    EntityManager* registry = EntityManager::Instance.Get();
    Entity* target = registry ? registry->GetNearestEnemyForce() : nullptr;
    if (target) {
        Log::Info("Target is {}", target->Name());
        aircraft->EntityTarget = target;
        InstanceMarker(&target->transform());
    } else {
        Log::Info("Target is Null");
        engine::RaycastHit hit;
        if (Drone* drone = Drone::instance.Get()) aircraft->TargetPointNormal = drone->GetPointDroneLooking(hit);
    }
    aircraft->Behavior = this;
    // Each explosion carries a quarter of the card's value: a Value1 of 1000 would give 250 per
    // bomb.
    aircraft->DamageAmount = float(Value1()) * 0.25f;
}

// Runs for every bomb. The first call removes the marker, and later ones find the reference empty
// and do nothing more to it.
void S_ThunderBolt::Hit(const DamageInfo& resault) {
    SupportBehaviorBase::Hit(resault);
    DeleteMarker();
}

void S_ThunderBolt::InstanceMarker(Transform* Target) {
    if (!Target) return;
    LoadTargetMarker(*this, *Target, "ابابیل 3", healthUiScale, [this](GameObject* m) {
        if (isDone)
            Destroy(m);
        else
            entityMarkerUi = m;
    });
}

void S_ThunderBolt::DeleteMarker() {
    if (GameObject* m = entityMarkerUi.Get()) Destroy(m);
    entityMarkerUi = nullptr;
}

void S_ThunderBolt::Reflect(Fields& f) {
    f("missle", missle);
    f("entityMarkerUi", entityMarkerUi);
    f("healthUiOffset", healthUiOffset);
    f("healthUiScale", healthUiScale);
}

void S_ThunderBolt_Missle::Start() {
    AudioManager::PlaySFX(StartSound, 1.f, 1.f, 1.f, false);
    const Entity* e = EntityTarget.Get();
    // Derived from the target on each start, so a stored value does not matter.
    isDynamic = e != nullptr;
    const Vec3 point = e ? e->transform().Position() : TargetPointNormal;
    // Kept as the fallback that Update flies to if the entity disappears.
    TargetPointNormal = point;
    Target = point;
    // The run begins to the side of the target along x, at a fixed height. With a target at (100,
    // 0, 40), HorizontalAxisAmount 200 and YAmount 50, it starts at (-100, 50, 40).
    StartPoint = Vec3(Target.x - float(HorizontalAxisAmount), float(YAmount), Target.z);
    transform().SetPosition(StartPoint);
    // Heading for the target from the start, so the run needs no wide turn to line up.
    const Vec3 run = Vec3(Target.x, float(YAmount) - 10.f, Target.z) - StartPoint;
    if (glm::dot(run, run) > 1e-6f) transform().SetRotation(math::LookRotation(glm::normalize(run)));
    Log::Info("StartPoint  ({}, {}, {})", StartPoint.x, StartPoint.y, StartPoint.z);
}

void S_ThunderBolt_Missle::Update() {
    const float dt = Time::deltaTime;
    // The aim follows the target only during the approach; after the drop, Destination is the
    // fixed exit point.
    if (state == 0) {
        Target = TargetPointNormal;
        // A target gone on the way leaves its last known position.
        if (const Entity* e = EntityTarget.Get(); isDynamic && e && !e->IsDestroyPending()) {
            Target = e->transform().Position();
            TargetPointNormal = Target;
        }
        // The height ignores the target's own: with YAmount 50 the aircraft aims at 40, a slight
        // descent from its start.
        Destination = Vec3(Target.x, float(YAmount) - 10.f, Target.z);
    }
    Transform& tr = transform();
    const Vec3 to = Destination - tr.Position();
    if (glm::dot(to, to) > 1e-6f) {
        const Quat wanted = math::LookRotation(glm::normalize(to));
        const Quat now = tr.Rotation();
        // The dot product of two unit quaternions is the cosine of half the angle between them.
        // The absolute value treats q and -q as the same rotation, and the cap at 1 keeps rounding
        // from pushing acos out of its domain.
        const float angle = glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(now, wanted)))));
        const float step = RotateSpeed * dt;
        // Turns by at most one step: 30 degrees to go with a step of 3 blends by 0.1, while a
        // remainder within the step snaps to the wanted rotation. The snap also keeps a zero angle
        // out of the division.
        tr.SetRotation(angle <= step || angle <= 0.f ? wanted : math::Slerp(now, wanted, step / angle));
    }
    // Movement follows the nose and not the straight line to Destination, so a limited turn rate
    // bends the path.
    tr.SetPosition(tr.Position() + tr.Forward() * (Speed * dt));
    // Coming within 10 units counts as arrival in both states, first for the drop and later for
    // the exit.
    if (glm::length(Destination - tr.Position()) >= 10.f) return;
    if (state == 0) {
        Drop();
        state = 1;
        // With the same figures the exit lies at x = -100 + 600 = 500, 400 past the target's
        // position at the start, and at height 55.
        Destination = Vec3(StartPoint.x + 3.f * float(HorizontalAxisAmount), float(YAmount) + 5.f, StartPoint.z);
    } else {
        Destroy(gameObject());
    }
}

// The bomb line takes the aircraft's rotation, so its points are laid out relative to the flight
// direction, but it is placed at the target and not below the aircraft.
void S_ThunderBolt_Missle::Drop() {
    const Quat rot = transform().Rotation();
    const Vec3 e = glm::degrees(glm::eulerAngles(rot));
    Log::Info("Drop rotation ({}, {}, {}) at ({}, {}, {})", e.x, e.y, e.z, Target.x, Target.y, Target.z);
    if (!ExplosionVFX) return;
    GameObject* go = engine::Instantiate(ExplosionVFX, Target, rot);
    auto* line = go ? go->GetComponent<S_ThinderBolt_Explosion>() : nullptr;
    if (!line) return;
    const Vec3 le = glm::degrees(glm::eulerAngles(go->transform().Rotation()));
    Log::Info("Bomb line rotation ({}, {}, {})", le.x, le.y, le.z);
    // The line gets its own link and damage because it may still be exploding after the aircraft
    // is destroyed.
    line->Behavior = Behavior;
    line->DamageAmount = DamageAmount;
}

void S_ThunderBolt_Missle::Reflect(Fields& f) {
    f("TargetPointNormal", TargetPointNormal);
    f("DamageAmount", DamageAmount);
    f("isDynamic", isDynamic);
    f("Speed", Speed);
    f("RotateSpeed", RotateSpeed);
    f("HorizontalAxisAmount", HorizontalAxisAmount);
    f("YAmount", YAmount);
    f("StartSound", StartSound);
    f("ExplosionVFX", ExplosionVFX);
}

void S_ThinderBolt_Explosion::Start() {
    StartRoutine(Bomb());
}

Routine S_ThinderBolt_Explosion::Bomb() {
    for (size_t i = 0; i < Points.size(); ++i) {
        // An empty point causes no explosion but still takes its interval, so the rhythm of the
        // rest is kept.
        if (const GameObject* p = Points[i].Get()) Explode(p->transform().Position());
        co_await Wait(TimeInterval);
    }
    // The last point is followed by a wait too: five points at 0.2 seconds keep the object for
    // about one second.
    Destroy(gameObject());
}

void S_ThinderBolt_Explosion::Explode(Vec3 at) {
    if (VFX) engine::Instantiate(VFX, at, math::Identity());
    ObjectPoolingManager::Show("impact_2", at + math::Up * 0.1f, true);
    const ExplosionDTO explosion(at, DamagableLayer, blast.damageArea, blast.falloffDamageArea, DamageAmount,
                                 blast.explosionMultiplier, blast.maxExplosionPower, nullptr);
    // The bomb line itself is passed as the source of the damage, and the result goes to the
    // support as one landing.
    const DamageInfo result = DamageCalculator::PerformExplosion(this, explosion, nullptr, nullptr);
    AudioManager::PlaySFX(sound, 1.f, 1.f, 1.f, false);
    // The support may be gone with its scene while the bombs fall.
    if (SupportBehaviorBase* s = Behavior.Get()) s->onHit.Raise(result);
}

void S_ThinderBolt_Explosion::Reflect(Fields& f) {
    f("Points", Points);
    f("TimeInterval", TimeInterval);
    f("VFX", VFX);
    f("sound", sound);
    f("DamagableLayer", DamagableLayer);
    blast.ReflectFlat(f);
    f("DamageAmount", DamageAmount);
}

}  // namespace game
