#pragma once
// Collision shapes on GameObjects.
//
// A collider is in the physics world while it is enabled and its object is active. Its pose,
// scale and layer are read from its object before every fixed step and before the first query
// of a frame (see Physics.h), so objects moved by code or tweens need nothing more. A collider
// belongs to the nearest enabled Rigidbody on its object or above it: it moves with a dynamic
// body, and its contacts are reported to the body's object too. Taking it out from under its
// body counts at the next sync; moving a collider under a body that it did not belong to
// counts when either is next enabled.
//
// Contacts: once when a pair starts touching (not again until it has come apart), inside the
// fixed step, to every enabled component of both objects: OnTriggerEnter(other) when either
// collider is a trigger, OnCollisionEnter(other) otherwise. Triggers notice every collider,
// static ones too; solid colliders touch only when one of them belongs to a dynamic
// (non-kinematic) Rigidbody: static and kinematic ones pass through each other unnoticed.
// Reports of one step are sorted by the pair's creationOrder(), lower first.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderSlot;
class PhysicsWorld;
}  // namespace physics_detail

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    // Shape centre in the object's local space.
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& c);

    Rigidbody* attachedRigidbody() const;
    // Order of creation since the physics world was last empty; queries sort by it.
    uint32_t creationOrder() const { return order_; }

    void Reflect(Fields& f) override;
    void OnEnable() final;
    void OnDisable() final;

    // What the physics world builds; lengths are local, before the Transform's scale.
    enum class ShapeKind : uint8_t { Box, Sphere, Capsule, HeightGrid, TriangleMesh };
    struct Shape {
        ShapeKind kind = ShapeKind::Box;
        Vec3 size{1.f};       // Box: full size
        float radius = 0.5f;  // Sphere, Capsule
        float height = 2.f;   // Capsule: end to end, caps included
        int direction = 1;    // Capsule axis: 0 X, 1 Y, 2 Z
        // HeightGrid: countX * countZ samples, rows along +X, one row after another along +Z.
        const float* heights = nullptr;
        int countX = 0, countZ = 0;
        Vec2 cellSize{1.f};
        // TriangleMesh: three indices per triangle.
        const Vec3* vertices = nullptr;
        int vertexCount = 0;
        const int* indices = nullptr;
        int indexCount = 0;
    };
    virtual void Describe(Shape& shape) const = 0;

protected:
    Collider();
    // Setters of derived classes call this; the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class physics_detail::PhysicsWorld;
    std::unique_ptr<physics_detail::ColliderSlot> slot_;
    Vec3 center_{0.f};
    bool isTrigger_ = false;
    uint32_t order_ = 0;
};

}  // namespace engine
