#pragma once
// The Bullet side of the physics layer. Internal: only engine/physics sources include this
// (game code never sees Bullet).
//
// Representation:
//   - a collider that is static, a trigger, concave, or belongs to a kinematic body is a
//     standalone btCollisionObject whose pose follows the collider's own Transform;
//   - a dynamic Rigidbody is one btRigidBody whose btCompoundShape holds its solid convex
//     colliders (each child shape points back at its collider slot).
// Contacts come from the dispatcher's manifolds after each step; pairs are tracked by the
// colliders' creation order so that reports are deterministic.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

class btTriangleIndexVertexArray;

namespace engine::physics_detail {

struct Pose {
    Vec3 position{0.f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.f};
};

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

Pose WorldPose(const Transform& t);

struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's, kept: the sync reads it every step
    BodySlot* body = nullptr;              // the enabled Rigidbody it belongs to
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;     // triangle data the mesh shape reads
    std::unique_ptr<btCollisionObject> object;            // standalone object (made on first use)
    btTransform offset = btTransform::getIdentity();      // shape frame in the collider's frame
    btTransform childLocal = btTransform::getIdentity();  // in the body's compound
    Pose pose;                                            // collider Transform at the last sync
    float volume = 0.f;
    int layer = 0;
    int index = -1;      // in PhysicsWorld::colliders_
    int hitIndex = -1;   // scratch of RaycastAll
    uint32_t stamp = 0;  // last query that reported it
    bool registered = false;
    bool inWorld = false;  // standalone object in the Bullet world
    bool inCompound = false;
    bool dirty = false;
    bool trigger = false;  // as built
    bool concave = false;
    bool moving = false;  // moved at the last sync: the next one prefetches its Bullet objects
};

struct BodySlot {
    Rigidbody* rb = nullptr;
    const Transform* transform = nullptr;  // the body's, kept: the sync reads it every step
    std::unique_ptr<btRigidBody> body;     // dynamic bodies only
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderSlot*> colliders;
    Vec3 com{0.f};  // centre of mass in the body's frame (unscaled)
    Pose pose;      // body Transform at the last sync or write-back
    int layerBits = 0;
    int index = -1;  // in PhysicsWorld::bodies_
    bool registered = false;
    bool dirty = false;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Register(Collider* c);
    void Unregister(Collider* c);
    void MarkDirty(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    // Mass, drag, gravity or kinematic changed.
    void MarkDirty(Rigidbody* rb);
    // The dynamic body of rb after pending rebuilds, or null.
    static btRigidBody* LiveBody(const Rigidbody* rb);
    // The body jumps to where its Transform is.
    void Teleport(Rigidbody* rb);
    // Applies pending rebuilds (bodies changed since the last step or query).
    void Flush();
    void Sync();
    void FixedStep();

    const Vec3& gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);
    bool LayersIgnored(int a, int b) const { return !((collides_[a] >> b) & 1u); }
    void SetLayersIgnored(int a, int b, bool ignore);
    void ResetSettings();
    bool LayersCollide(int bitsA, int bitsB) const;

    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& hit, int mask, bool triggers);
    int RaycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, std::vector<RaycastHit>& out, int mask,
                   bool triggers);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance, RaycastHit& hit, int mask,
                    bool triggers);
    int OverlapSphere(const Vec3& center, float radius, int mask, std::vector<Collider*>* out, bool triggers);

    // Query filtering shared by the callbacks.
    static ColliderSlot* SlotOf(const btCollisionObject* o, const btCollisionShape* leaf, int childIndex);
    static bool ObjectMayPass(const btCollisionObject* o, int mask, bool triggers);
    static bool SlotPasses(const ColliderSlot* s, int mask, bool triggers) {
        return s && s->registered && ((unsigned(mask) >> s->layer) & 1u) && (triggers || !s->trigger);
    }

    uint32_t NextStamp() { return ++stamp_; }

private:
    PhysicsWorld();
    void EnsureWorld();
    void EnsureHook();
    void RecycleIfEmpty();
    void SyncIfStale();

    void Attach(ColliderSlot* s);
    void Detach(ColliderSlot* s);
    void AddStandalone(ColliderSlot* s);
    void RemoveStandalone(ColliderSlot* s);
    void BuildShape(ColliderSlot* s);
    void RebuildBody(BodySlot* b);
    void DestroyBody(BodySlot* b);
    void ApplyBodySettings(BodySlot* b);
    BodySlot* FindBody(const Collider* c) const;
    btTransform BodyFrame(const BodySlot* b) const;

    void CollectContacts();
    void DeliverContacts();
    void PurgeContacts(const ColliderSlot* s);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    Vec3 gravity_{0.f, -9.81f, 0.f};
    uint32_t collides_[32];  // row per layer: the layers it collides with

    std::vector<ColliderSlot*> colliders_;  // registered
    std::vector<BodySlot*> bodies_;         // registered
    bool anyDirty_ = false;
    bool layerTableDirty_ = false;
    int hookId_ = 0;
    uint32_t stamp_ = 0;
    int syncFrame_ = -1;
    int refiled_ = 0;  // broadphase leaves re-filed by moves since the last step

    // Query scratch (kept so that queries do not allocate).
    std::unique_ptr<btSphereShape> probeShape_;
    std::unique_ptr<btCollisionObject> probe_;

    struct Contact {
        uint64_t key;  // (lower creation order << 32) | higher
        ColliderSlot* a;
        ColliderSlot* b;
        bool touching;
    };
    std::vector<Contact> found_;
    std::vector<Contact> touching_;  // pairs in contact, sorted by key
    std::vector<Contact> next_;
    struct Report {
        Ref<Collider> a, b;
        Ref<GameObject> aBody, bBody;  // the bodies' objects when not the colliders' own
        bool trigger = false;
    };
    std::vector<Report> reports_;
};

}  // namespace engine::physics_detail
