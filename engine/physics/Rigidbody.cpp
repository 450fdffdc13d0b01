/*
 * Stores the body's settings in plain members and passes live motion to Bullet. Setters store the
 * value and mark the body dirty, and the physics world applies it when it next flushes. Reads and
 * pushes go through PhysicsWorld::LiveBody, which gives null when there is no dynamic body; reads
 * then fall back to stored values or the Transform, and pushes do nothing. Bullet places a body's
 * origin at its centre of mass, so poses are shifted back to the Transform's pivot before they are
 * returned.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::PhysicsWorld;
using physics_detail::ToBt;

namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Steps back from the centre of mass to the pivot along the body's own axes. With com (0, 1, 0)
// and an unrotated body at (0, 5, 0), the pivot is (0, 4, 0).
btTransform PivotPose(const btRigidBody* body, const Vec3& com) {
    return body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -ToBt(com));
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Unregisters only a body that is still registered, so one already disabled, or never enabled,
// does not touch the world.
Rigidbody::~Rigidbody() {
    if (slot_ && slot_->registered) PhysicsWorld::Get().Unregister(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Register(this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().Unregister(this);
}

void Rigidbody::SettingsChanged() {
    PhysicsWorld::Get().MarkDirty(this);
}

// Bullet treats zero mass as static, so the floor keeps a dynamic body movable: -5 is stored as
// 1e-4, while NaN or infinity gives 1.
void Rigidbody::SetMass(float kg) {
    mass_ = std::isfinite(kg) ? std::max(kg, 1e-4f) : 1.f;
    SettingsChanged();
}

// Negative, NaN and infinite values all become 0.
void Rigidbody::SetDrag(float d) {
    drag_ = std::isfinite(d) ? std::max(d, 0.f) : 0.f;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::isfinite(d) ? std::max(d, 0.f) : 0.f;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    SettingsChanged();
}

Vec3 Rigidbody::velocity() const {
    if (const btRigidBody* b = PhysicsWorld::LiveBody(this)) return FromBt(b->getLinearVelocity());
    return isKinematic_ ? Vec3(0.f) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    // A NaN would spread through the solver to touching bodies, so non-finite input leaves the old
    // velocity in place.
    if (isKinematic_ || !Finite(v)) return;
    velocity_ = v;
    if (btRigidBody* b = PhysicsWorld::LiveBody(this)) {
        b->setLinearVelocity(ToBt(v));
        // Bullet does not move sleeping bodies, so a nonzero velocity must wake it; setting zero
        // lets a resting body sleep on.
        if (v != Vec3(0.f)) b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* b = PhysicsWorld::LiveBody(this)) return FromBt(b->getAngularVelocity());
    return isKinematic_ ? Vec3(0.f) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (isKinematic_ || !Finite(w)) return;
    angularVelocity_ = w;
    if (btRigidBody* b = PhysicsWorld::LiveBody(this)) {
        b->setAngularVelocity(ToBt(w));
        if (w != Vec3(0.f)) b->activate(true);
    }
}

Vec3 Rigidbody::position() const {
    if (const btRigidBody* b = PhysicsWorld::LiveBody(this)) return FromBt(PivotPose(b, slot_->com).getOrigin());
    return transform().Position();
}

Quat Rigidbody::rotation() const {
    if (const btRigidBody* b = PhysicsWorld::LiveBody(this)) return FromBt(PivotPose(b, slot_->com).getRotation());
    return transform().Rotation();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (const btRigidBody* b = PhysicsWorld::LiveBody(this)) return FromBt(b->getCenterOfMassPosition());
    return transform().Position();
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (!Finite(p)) return;
    transform().SetPosition(p);
    // The Transform is written first because Teleport takes the new pose from it.
    if (PhysicsWorld::LiveBody(this)) PhysicsWorld::Get().Teleport(this);
}

void Rigidbody::MoveRotation(const Quat& q) {
    transform().SetRotation(glm::normalize(q));
    if (PhysicsWorld::LiveBody(this)) PhysicsWorld::Get().Teleport(this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* b = PhysicsWorld::LiveBody(this);
    if (!b || !Finite(force)) return;
    // Applying a force in Bullet does not wake a sleeping body, so this must be done here.
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again, which cancels this factor: acceleration 3 on mass 4 is
            // a force of 12 and still accelerates by 3.
            b->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(force));
            break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* b = PhysicsWorld::LiveBody(this);
    if (!b || !Finite(torque)) return;
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(ToBt(torque));
            break;
        // Spread over one step, as a force would be.
        case ForceMode::Acceleration:
            // Inertia differs per axis, so no single factor cancels it as mass does in AddForce;
            // the spin is changed directly. A value of 10 with a 0.02 s step adds 0.2 rad/s.
            b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque * Time::fixedDeltaTime));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque));
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    btRigidBody* b = PhysicsWorld::LiveBody(this);
    if (!b || !Finite(force) || !Finite(position)) return;
    b->activate(true);
    // Bullet wants the lever arm from the centre of mass in world axes. A force (0, 0, 10) applied
    // 2 units along x gives the torque (0, -20, 0).
    const btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(ToBt(force * mass_), rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            // Mass cancels for the linear part only; the spin gained still depends on the body's
            // inertia.
            b->applyImpulse(ToBt(force * mass_), rel);
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    const btRigidBody* b = PhysicsWorld::LiveBody(this);
    if (!b || !std::isfinite(explosionForce) || !Finite(explosionPosition)) return;
    const Vec3 body = FromBt(b->getCenterOfMassPosition());
    const float distance = glm::length(body - explosionPosition);
    float scale = 1.f;
    if (explosionRadius > 0.f) {
        if (distance > explosionRadius) return;
        // Linear falloff: radius 10 at distance 4 leaves 0.6 of the force, and the edge itself
        // gets 0.
        scale = 1.f - distance / explosionRadius;
    }
    // Only the direction uses the lowered origin; distance was measured from the real one, so the
    // modifier does not change the strength.
    Vec3 dir = body - (explosionPosition - Vec3(0.f, std::isfinite(upwardsModifier) ? upwardsModifier : 0.f, 0.f));
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : Vec3(0.f, 1.f, 0.f);
    AddForce(dir * (explosionForce * scale), mode);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = PhysicsWorld::LiveBody(this);
    // Without a dynamic body, as when kinematic or disabled, the answer is false.
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = PhysicsWorld::LiveBody(this)) b->activate(true);
}

void Rigidbody::Reflect(Fields& f) {
    f("mass", mass_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("useGravity", useGravity_);
    f("isKinematic", isKinematic_);
    if (!f.Reading()) return;
    // Reading wrote the members directly, so the setters run again to clamp them and mark the body
    // dirty. That mark also covers useGravity and isKinematic, whose own setters would return
    // early on an equal value.
    SetMass(mass_);
    SetDrag(drag_);
    SetAngularDrag(angularDrag_);
}

}  // namespace engine
