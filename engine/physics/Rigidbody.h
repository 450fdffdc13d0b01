#pragma once
// A simulated body. Dynamic bodies (not kinematic) are moved by gravity, forces and contacts and
// write their pose back to the Transform after every fixed step; moving the Transform from code
// teleports them. Kinematic bodies follow their Transform (code, tweens) and push dynamic
// bodies; they ignore forces and velocity. Every collider on the body's object and below it
// (down to the next Rigidbody) belongs to the body. The centre of mass is the volume-weighted
// centre of those colliders.
//
// Properties may be changed at any time, also while the body is in the world; a body added at
// run time (AddComponent<Rigidbody>()) takes over the colliders already there.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace physics_detail {
struct BodySlot;
class PhysicsWorld;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // newtons, spread over the next fixed step
    Acceleration,    // like Force, ignoring mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // at once, ignoring mass
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);  // at least 1e-4
    // Damping per second: speed decays as exp(-drag * t).
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);

    // World space; angular velocity in radians per second about world axes. A body that is not
    // in the world keeps what was set and starts with it; kinematic bodies read zero.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    // Forces act on dynamic bodies in the world only.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // A push away from an explosion, at the centre of mass (no spin):
    //   d = distance from explosionPosition to the centre of mass; nothing when radius > 0 and
    //   d > radius; magnitude = explosionForce * (1 - d / radius) (full force when radius <= 0);
    //   direction from (explosionPosition - up * upwardsModifier) to the centre of mass, so a
    //   positive modifier lifts; straight up when that is zero.
    void AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    std::string_view ClassName() const override { return "Rigidbody"; }
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsWorld;
    void SettingsChanged();
    std::unique_ptr<physics_detail::BodySlot> slot_;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
};

}  // namespace engine
