/*
 * Mirrors colliders and rigid bodies into a Bullet world, steps that world, and answers ray, sweep
 * and overlap queries against it. Each collider and body has a slot holding its Bullet objects and
 * its last known pose; setters only mark a slot dirty, and Flush later rebuilds dirty colliders
 * first and dirty bodies second. A solid collider below a non-kinematic body becomes a child of
 * that body's compound shape, while other colliders with a shape stand in the world as objects of
 * their own. FixedStep runs Sync (Transforms into Bullet), the Bullet step, the copy of active
 * bodies back to their Transforms, then contact collection and delivery. Queries sync or flush
 * before they touch the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::physics_detail {
namespace {

// Stored as a Bullet object's user index, these two tags say which slot type its user pointer
// holds. An object with neither tag, such as the overlap probe, is treated as unknown and rejected
// by the filters.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
constexpr float kFriction = 0.6f;
// Floor for half extents and radii, so a collider scaled to zero still gives Bullet a shape with
// some volume.
constexpr float kMinExtent = 1e-4f;
// Queries count a pair as touching up to this gap, so that resting contact reads as touching.
constexpr float kTouchSlop = 1e-4f;
constexpr float kPi = 3.14159265358979f;
constexpr size_t kAhead = 4;  // colliders between the stages of the sync's prefetching

// The comparison is exact on purpose: poses are stored as WorldPose returned them, so an untouched
// Transform compares equal. Scale is left out because a change of scale needs a new shape, which
// Sync checks separately.
bool SameRigid(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation;
}

// Tolerant compare for frames that went through an inverse and a product. The squared distance
// limit of 1e-8 means 0.1 mm, and the dot limit comes to about 0.16 degrees of rotation.
bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    return std::abs(a.getRotation().dot(b.getRotation())) > 1.f - 1e-6f;
}

// An out-of-range layer falls back to 0, which keeps the shift in Bit and the index into collides_
// within bounds.
int LayerOf(const GameObject* go) {
    const int l = go->layer();
    return l >= 0 && l < Layers::Count ? l : 0;
}

// The shift is done unsigned so that layer 31 can use the top bit; callers pass a layer already
// checked for range.
int Bit(int layer) {
    return int(1u << unsigned(layer));
}

// Tells whether a collider can be a compound child of a dynamic body. Triggers and concave shapes
// (height grids, triangle meshes) stay separate objects even below such a body.
bool Solid(const ColliderSlot* s) {
    return s->shape && !s->trigger && !s->concave;
}

// What the pair filter needs from one object. The default value has no layer bits, so
// LayersCollide refuses it against anything.
struct Side {
    int layers = 0;
    const BodySlot* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

// A body object is never a trigger here, since triggers are kept out of compounds. A standalone
// collider is never dynamic, but it still carries the body it belongs to so that the filter can
// tell parts of one body.
Side Classify(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderObject) {
        const auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
        return {Bit(s->layer), s->body, s->trigger, false};
    }
    if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
        return {b->layerBits, b, false, true};
    }
    return {};
}

// Broadphase pairs: a trigger or a dynamic body on one side (static and kinematic solids pass
// through each other unseen), never two parts of one body, only layers that collide.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Side a = Classify(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Side b = Classify(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
        if (a.body && a.body == b.body) return false;
        // For a body these bits are the union over its compound children, so a pair can pass
        // because of one child alone. CollectContacts tests the layers of the exact colliders
        // again before it reports.
        return world->LayersCollide(a.layers, b.layers);
    }
    const PhysicsWorld* world;
};

// Bullet's damping keeps (1 - d)^dt of the velocity per step.
float Damping(float drag) {
    // With d = 1 - e^-drag, Bullet's factor (1 - d)^dt becomes e^(-drag * dt), whatever the step
    // length. Drag 1 gives d = 0.632, and a step of 0.02 s then keeps about 98% of the velocity.
    // Negative drag counts as zero.
    return std::clamp(1.f - std::exp(-std::max(0.f, drag)), 0.f, 1.f);
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float MaxComponent(const Vec3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// Whether the ray from..to (up to `upTo` of its length) can meet a convex object at all: its
// segment against the shape's own box, a little larger, in the object's frame. The broadphase
// passes every object whose loose box the ray crosses, and Bullet's convex ray test (GJK) costs a
// microsecond or more per object; those it would find no hit on are left out, so hits stay the
// same. Other shapes (meshes, terrain, compounds) go on to Bullet's own test.
bool RayMayMeet(const btCollisionObject* o, const btVector3& from, const btVector3& to, btScalar upTo) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape || !shape->isConvex()) return true;
    btVector3 lo, hi;
    // An identity transform yields the box in the object's own frame, which is tighter than the
    // world box of a rotated object.
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btTransform inv = o->getWorldTransform().inverse();
    // The direction is taken between the two transformed ends, so a ray parameter of 0 to 1 means
    // the same fraction here as in world space.
    const btVector3 a = inv * from, d = inv * to - a;
    // GJK reports a hit within a millimetre of the surface; the pad also covers rounding of the
    // frame change far from the origin.
    const btScalar pad = btScalar(0.01) + btScalar(1e-5) * (a.length() + d.length() + (hi - lo).length());
    lo -= btVector3(pad, pad, pad);
    hi += btVector3(pad, pad, pad);
    // The end is widened slightly so that rounding can't cut off a hit close to the nearest one so
    // far: upTo 0.5 becomes 0.5006.
    btScalar enter = 0, leave = std::min(btScalar(1), upTo * btScalar(1.001) + btScalar(1e-4));
    // Slab test: each axis narrows the stretch of the ray inside the box, and an empty stretch
    // means a miss. For a box from -1 to 1 with a = -5 and d = 10, the stretch on that axis is 0.4
    // to 0.6.
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab can't be divided by its component; it misses if it starts
        // outside the slab, and otherwise the axis sets no limit.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        btScalar t0 = (lo[i] - a[i]) / d[i], t1 = (hi[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Keeps the nearest accepted hit. Bullet asks needsCollision per object, then addSingleResult per
// hit; m_closestHitFraction starts at 1 and shrinks, and returning it lets Bullet drop what lies
// farther away.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(int m, bool t, const btVector3& f, const btVector3& e) : mask(m), triggers(t), from(f), to(e) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return PhysicsWorld::ObjectMayPass(o, mask, triggers) && RayMayMeet(o, from, to, m_closestHitFraction);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child index into m_triangleIndex. For a mesh it is a
        // triangle number, which SlotOf ignores because a standalone object has just one slot.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = PhysicsWorld::SlotOf(r.m_collisionObject, nullptr, child);
        // The slot is tested again because a body passes ObjectMayPass when one of its children is
        // on a wanted layer, not necessarily the child that was hit. On equal fractions the first
        // hit found stays.
        if (!PhysicsWorld::SlotPasses(s, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = s;
        // Bullet reports some normals in the object's frame; those are rotated by its basis,
        // without the translation, as a normal is a direction.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
    int mask;
    bool triggers;
    btVector3 from, to;
    ColliderSlot* best = nullptr;
    btVector3 normal{0, 0, 0};
};

// Collects one hit per collider, the nearest. A mesh can report several triangles along one ray,
// so the slot remembers the query's stamp and its index in the output, which finds the earlier
// entry without a search.
struct AllRayCollector final : btCollisionWorld::RayResultCallback {
    AllRayCollector(int m, bool t, uint32_t st, std::vector<RaycastHit>& o, const btVector3& f, const btVector3& e)
        : mask(m), triggers(t), stamp(st), out(o), from(f), to(e) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The limit stays at the full length, because hits behind the nearest one count too.
        return PhysicsWorld::ObjectMayPass(o, mask, triggers) && RayMayMeet(o, from, to, 1);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = PhysicsWorld::SlotOf(r.m_collisionObject, nullptr, child);
        if (!PhysicsWorld::SlotPasses(s, mask, triggers)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.distance = r.m_hitFraction;  // turned into a distance by the caller
        h.normal = FromBt(n);
        h.collider = s->collider;
        // A stamp from an earlier query differs, which makes this the first hit on the collider in
        // this query.
        if (s->stamp != stamp) {
            s->stamp = stamp;
            s->hitIndex = int(out.size());
            out.push_back(h);
        } else if (h.distance < out[size_t(s->hitIndex)].distance) {
            out[size_t(s->hitIndex)] = h;
        }
        return m_closestHitFraction;  // keep the full length
    }
    int mask;
    bool triggers;
    uint32_t stamp;
    std::vector<RaycastHit>& out;
    btVector3 from, to;
};

// The sweep counterpart of RayCollector: nearest hit only, with the same second test of the slot.
// It has no box test of its own before Bullet's.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(int m, bool t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::ObjectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                                           triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = PhysicsWorld::SlotOf(r.m_hitCollisionObject, nullptr, child);
        if (!PhysicsWorld::SlotPasses(s, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = s;
        point = r.m_hitPointLocal;  // world space for sweeps
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
    int mask;
    bool triggers;
    ColliderSlot* best = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

// Counts each touching collider once, through the stamp on its slot. With a null output it is an
// existence test: it stops taking new objects after the first match, so found then only tells zero
// from non-zero.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* p, int m, bool t, uint32_t st, std::vector<Collider*>* o)
        : probe(p), mask(m), triggers(t), stamp(st), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (out == nullptr && found > 0) return false;  // an existence test is done at the first
        return PhysicsWorld::ObjectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask,
                                           triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > kTouchSlop) return 0;
        // Bullet may pass the probe as either object, so the other side and its child index are
        // picked by comparison.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        ColliderSlot* s =
            PhysicsWorld::SlotOf(other->getCollisionObject(), other->getCollisionShape(), probeFirst ? index1 : index0);
        // One collider can give several contact points; the stamp lets just the first of them
        // count.
        if (!PhysicsWorld::SlotPasses(s, mask, triggers) || s->stamp == stamp) return 0;
        s->stamp = stamp;
        ++found;
        if (out) out->push_back(s->collider);
        return 0;
    }
    const btCollisionObject* probe;
    int mask;
    bool triggers;
    uint32_t stamp;
    std::vector<Collider*>* out;
    int found = 0;
};

}  // namespace

Pose WorldPose(const Transform& t) {
    // One walk up the hierarchy, composed the way Transform composes.
    Pose p{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    for (const Transform* a = t.Parent(); a; a = a->Parent()) {
        // The point is scaled, then rotated, then moved by each ancestor. With a local position of
        // (1, 0, 0), a parent scale of 2 and a parent at (5, 0, 0) without rotation, the result is
        // (7, 0, 0).
        p.position = a->LocalPosition() + a->LocalRotation() * (a->LocalScale() * p.position);
        p.rotation = a->LocalRotation() * p.rotation;
        p.scale = a->LocalScale() * p.scale;
    }
    // Products of quaternions drift off unit length, and Bullet expects unit rotations. A root's
    // rotation is passed on as stored.
    if (t.Parent()) p.rotation = glm::normalize(p.rotation);
    return p;
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders released during exit still unregister safely.
    static PhysicsWorld* w = new PhysicsWorld;
    return *w;
}

// Sets up only what lives without a world: a table in which all layers collide and a probe sphere
// that OverlapSphere resizes and reuses. The probe is never added to the world. The Bullet world
// itself waits for the first registration.
PhysicsWorld::PhysicsWorld() {
    std::fill(std::begin(collides_), std::end(collides_), ~0u);
    probeShape_ = std::make_unique<btSphereShape>(1.f);
    probe_ = std::make_unique<btCollisionObject>();
    probe_->setCollisionShape(probeShape_.get());
}

void PhysicsWorld::EnsureWorld() {
    if (world_) return;
    // Bullet's default pools hold 4096 contact manifolds and pair algorithms (some 4 MB, each
    // element written when the pool is built: a millisecond of page faults in a level's first
    // frame). A battle touches far fewer at once; past the pools Bullet takes from the heap.
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 512;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    // Each part is built before the ones that take a pointer to it: configuration, dispatcher,
    // broadphase, solver, then the world. RecycleIfEmpty lets go of them from the world downwards.
    config_ = std::make_unique<btDefaultCollisionConfiguration>(sizes);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // A leaf reaches half an object's size ahead of where it is heading, so that a driving unit
    // is re-filed in the tree every several steps instead of every step (most of a big battle's
    // physics time). Only the broadphase's candidates grow; every contact and query is still
    // decided on the exact shapes.
    broadphase->setVelocityPrediction(1.f);
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Static boxes are moved by Sync only when their Transform moved.
    world_->setForceUpdateAllAabbs(false);
    // The filter has to be in place before the first object is added, since the pair cache asks it
    // when a pair is made and then keeps the pair.
    filter_ = std::make_unique<PairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Marks the new world as not synced in any frame, so the first query runs a full Sync.
    syncFrame_ = -1;
}

// Runs at each registration, because the engine may have dropped the hook since the last one. As
// long as the stored id is still known, no second hook is added, so a fixed step happens once per
// tick.
void PhysicsWorld::EnsureHook() {
    if (hookId_ != 0 && Engine::HasHook(hookId_)) return;
    hookId_ = Engine::AddHook(FrameHook::FixedStep, [] { PhysicsWorld::Get().FixedStep(); });
}

void PhysicsWorld::RecycleIfEmpty() {
    // A fresh Bullet world once nothing is left keeps runs independent of what came before.
    if (!colliders_.empty() || !bodies_.empty() || !world_) return;
    // These entries hold pointers to slots that are no longer registered.
    touching_.clear();
    // When a contact handler removes the last object, this also ends the loop in DeliverContacts,
    // which rereads the size on each round.
    reports_.clear();
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider* c) {
    // The slot is kept after unregistering, so a collider that is registered again reuses its slot
    // and its Bullet object.
    if (!c->slot_) c->slot_ = std::make_unique<ColliderSlot>();
    ColliderSlot* s = c->slot_.get();
    if (s->registered) return;
    EnsureWorld();
    EnsureHook();
    s->collider = c;
    s->transform = &c->transform();
    s->registered = true;
    s->dirty = false;
    s->index = int(colliders_.size());
    colliders_.push_back(s);
    // Pose and layer must be set before the next two calls: BuildShape bakes the scale into the
    // shape, and Attach places the object and may have its pairs filtered by layer.
    s->pose = WorldPose(c->transform());
    s->layer = LayerOf(c->gameObject());
    BuildShape(s);
    Attach(s);
}

void PhysicsWorld::Unregister(Collider* c) {
    ColliderSlot* s = c->slot_.get();
    if (!s || !s->registered) return;
    // Taking the slot out of the world and the compound comes first, while its body link and shape
    // still exist.
    Detach(s);
    PurgeContacts(s);
    s->registered = false;
    s->dirty = false;
    const int i = s->index;
    // The last slot fills the gap, which makes removal constant time but changes the order:
    // removing index 1 of 4 puts the slot from index 3 there. If the slot is itself the last one,
    // these lines write to it, so its index is set to -1 only afterwards.
    colliders_[size_t(i)] = colliders_.back();
    colliders_[size_t(i)]->index = i;
    colliders_.pop_back();
    s->index = -1;
    RecycleIfEmpty();
}

// Only flags the slot, so several setters in a row cost one rebuild at the next Flush.
void PhysicsWorld::MarkDirty(Collider* c) {
    if (ColliderSlot* s = c->slot_.get(); s && s->registered) {
        s->dirty = true;
        anyDirty_ = true;
    }
}

void PhysicsWorld::Register(Rigidbody* rb) {
    if (!rb->slot_) rb->slot_ = std::make_unique<BodySlot>();
    BodySlot* b = rb->slot_.get();
    if (b->registered) return;
    EnsureWorld();
    EnsureHook();
    b->rb = rb;
    b->transform = &rb->transform();
    // Must be set before the walk below, because FindBody skips bodies that aren't registered.
    b->registered = true;
    b->index = int(bodies_.size());
    bodies_.push_back(b);
    b->pose = WorldPose(rb->transform());
    // Take over the colliders below that now belong to this body.
    std::vector<const Transform*> stack{&rb->transform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        for (const auto& comp : t->gameObject()->Components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            // Colliders below a nearer registered body stay with that body; FindBody returns the
            // closest one.
            if (!c || !c->slot_ || !c->slot_->registered || FindBody(c) != b) continue;
            // The collider leaves its former body or its static role first, so it is never listed
            // under two bodies.
            Detach(c->slot_.get());
            Attach(c->slot_.get());
        }
        for (const Transform* child : t->Children()) stack.push_back(child);
    }
    // The Bullet body is made at the next flush, even when no collider was found below.
    b->dirty = true;
    anyDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    BodySlot* b = rb->slot_.get();
    if (!b || !b->registered) return;
    // Cleared before the colliders are attached again, so that FindBody passes over this body and
    // finds an outer one or none.
    b->registered = false;
    b->dirty = false;
    // Must run while the body still lists its colliders: it clears their inCompound flags and
    // frees the compound that points at their shapes.
    DestroyBody(b);
    std::vector<ColliderSlot*> orphans;
    orphans.swap(b->colliders);
    for (ColliderSlot* s : orphans) {
        // Taken out and attached again even if it stood alone, because its Bullet flags depend on
        // whether it has a body: without one, a non-trigger turns from kinematic to static.
        RemoveStandalone(s);
        s->body = nullptr;
        Attach(s);
    }
    const int i = b->index;
    bodies_[size_t(i)] = bodies_.back();
    bodies_[size_t(i)]->index = i;
    bodies_.pop_back();
    b->index = -1;
    RecycleIfEmpty();
}

void PhysicsWorld::MarkDirty(Rigidbody* rb) {
    BodySlot* b = rb->slot_.get();
    if (!b || !b->registered) return;
    // A kinematic body has no btRigidBody and a dynamic one has, so equal values mean the slot
    // doesn't match the setting. That includes a dynamic body whose first build is still pending.
    if (rb->isKinematic_ == (b->body != nullptr)) {
        b->dirty = true;  // kinematic switched: another representation
        anyDirty_ = true;
        return;
    }
    // Mass, drag and gravity changes go straight into the live body, without building the compound
    // again.
    if (b->body) ApplyBodySettings(b);
}

BodySlot* PhysicsWorld::FindBody(const Collider* c) const {
    // The walk starts at the collider's own object and goes up, so the nearest registered body
    // wins.
    for (const Transform* t = &c->transform(); t; t = t->Parent())
        for (const auto& comp : t->gameObject()->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ && rb->slot_->registered)
                return rb->slot_.get();
    return nullptr;
}

void PhysicsWorld::Attach(ColliderSlot* s) {
    BodySlot* b = FindBody(s->collider);
    s->body = b;
    if (b) {
        b->colliders.push_back(s);
        // Under a dynamic body only solids wait for the compound. Triggers, concave shapes and
        // colliders of a kinematic body go on to stand alone, with s->body set so that they don't
        // meet parts of their own body.
        if (!b->rb->isKinematic_ && Solid(s)) {
            b->dirty = true;  // joins the compound at the next flush
            anyDirty_ = true;
            return;
        }
    }
    AddStandalone(s);
}

void PhysicsWorld::Detach(ColliderSlot* s) {
    RemoveStandalone(s);
    if (BodySlot* b = s->body) {
        // Removed from the list first, so that the rebuild below leaves this collider out.
        std::erase(b->colliders, s);
        if (s->inCompound) {
            // The compound must not keep pointing at this shape.
            s->inCompound = false;
            // This can't wait for the next flush, because the caller may free the shape right
            // after Detach returns.
            RebuildBody(b);
        }
    }
    s->body = nullptr;
}

void PhysicsWorld::AddStandalone(ColliderSlot* s) {
    // Does nothing without a shape or when already added, so callers need not check either.
    if (!s->shape || s->inWorld) return;
    if (!s->object) {
        s->object = std::make_unique<btCollisionObject>();
        s->object->setUserPointer(s);
        s->object->setUserIndex(kColliderObject);
        s->object->setFriction(kFriction);
    }
    btCollisionObject* o = s->object.get();
    o->setCollisionShape(s->shape.get());
    // Anything that follows a body, and any trigger, counts as moving and becomes kinematic; the
    // rest is static. Bullet solves no contacts for either, but a trigger gets the no-response
    // flag too, so dynamic bodies pass through it.
    const bool moving = s->body != nullptr || s->trigger;
    // The object is reused when its role changes, so flags from the former role are cleared first.
    int flags =
        o->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Sleeping statics are skipped against sleeping bodies; moving ones are always checked.
    o->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Offset on the right, so it turns with the collider. Scale is absent here because the shape
    // and the offset already contain it.
    const btTransform t = ToBt(s->pose) * s->offset;
    o->setWorldTransform(t);
    o->setInterpolationWorldTransform(t);
    // All group and mask bits are set; the choice of pairs is left to PairFilter.
    world_->addCollisionObject(o, -1, -1);
    s->inWorld = true;
}

void PhysicsWorld::RemoveStandalone(ColliderSlot* s) {
    if (!s->inWorld) return;
    world_->removeCollisionObject(s->object.get());
    s->inWorld = false;
}

void PhysicsWorld::BuildShape(ColliderSlot* s) {
    // The old shape is freed here, so the slot must be out of the world and out of any compound;
    // Flush calls Detach first. The shape goes before the vertex array it points to.
    s->shape.reset();
    s->mesh.reset();
    s->volume = 0.f;
    s->concave = false;
    s->offset.setIdentity();
    Collider* c = s->collider;
    s->trigger = c->isTrigger_;
    Collider::Shape d;
    c->Describe(d);
    // Sizes use the absolute scale, since a mirrored object still needs positive extents. The
    // centre below keeps the sign: a centre of 1 under a scale of -2 ends up at -2.
    const Vec3 scale = glm::abs(s->pose.scale);
    const Vec3 center = c->center_ * s->pose.scale;
    s->offset.setOrigin(ToBt(center));

    switch (d.kind) {
        case Collider::ShapeKind::Box: {
            // Bullet takes half extents: a size of 2 with a scale of 3 gives 3 per axis, and a
            // volume of 216.
            const Vec3 half = glm::max(glm::abs(d.size) * scale * 0.5f, Vec3(kMinExtent));
            s->shape = std::make_unique<btBoxShape>(ToBt(half));
            s->volume = 8.f * half.x * half.y * half.z;
            break;
        }
        case Collider::ShapeKind::Sphere: {
            // A sphere can't be stretched, so the largest axis decides: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5.
            const float r = std::max(std::abs(d.radius) * MaxComponent(scale), kMinExtent);
            s->shape = std::make_unique<btSphereShape>(r);
            s->volume = 4.f / 3.f * kPi * r * r * r;
            break;
        }
        case Collider::ShapeKind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float axial = scale[axis];
            // The radius follows the larger of the two scales across the axis, the height the one
            // along it.
            const float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = std::max(std::abs(d.radius) * radial, kMinExtent);
            // The given height includes both caps, while Bullet wants only the cylinder between
            // them. Radius 1.5 and height 4 leave a cylinder of 1; a height below twice the radius
            // is raised to it and leaves a cylinder of 0, which is a sphere.
            const float h = std::max(std::abs(d.height) * axial, 2.f * r);
            const float cylinder = h - 2.f * r;
            if (axis == 0)
                s->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                s->shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                s->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            s->volume = kPi * r * r * cylinder + 4.f / 3.f * kPi * r * r * r;
            break;
        }
        case Collider::ShapeKind::HeightGrid: {
            // A grid needs two samples per side to have a cell. Leaving the switch here means no
            // shape, and AddStandalone then skips the collider.
            if (!d.heights || d.countX < 2 || d.countZ < 2) break;
            const float* h = d.heights;
            const size_t n = size_t(d.countX) * size_t(d.countZ);
            const auto [lo, hi] = std::minmax_element(h, h + n);
            // Bullet reads the heights through this pointer and doesn't copy them, so the samples
            // must outlive the shape. The 1 makes y the up axis.
            auto grid = std::make_unique<btHeightfieldTerrainShape>(d.countX, d.countZ, h, *lo, *hi, 1, false);
            // The cell size is two-dimensional, so its y component is the spacing along world z.
            const Vec3 cell(std::abs(d.cellSize.x) * scale.x, scale.y, std::abs(d.cellSize.y) * scale.z);
            grid->setLocalScaling(ToBt(cell));
            // Bullet centres the grid on its bounds; ours starts at the collider's centre.
            const Vec3 mid(cell.x * float(d.countX - 1) * 0.5f, (*lo + *hi) * 0.5f * cell.y,
                           cell.z * float(d.countZ - 1) * 0.5f);
            // For 5 samples spaced 2 apart and heights from 0 to 10, mid is (4, 5, ...) at scale
            // 1, which puts the first sample at the collider's centre.
            s->offset.setOrigin(ToBt(center + mid));
            s->shape = std::move(grid);
            s->concave = true;
            break;
        }
        case Collider::ShapeKind::TriangleMesh: {
            if (!d.vertices || !d.indices || d.indexCount < 3 || d.vertexCount < 3) break;
            // Only an index of the caller's arrays: Bullet reads vertices and indices in place, so
            // they must outlive the shape, and the slot keeps this object alive too. Indices
            // beyond a multiple of three are dropped: 7 give 2 triangles.
            s->mesh = std::make_unique<btTriangleIndexVertexArray>(
                d.indexCount / 3, const_cast<int*>(d.indices), int(3 * sizeof(int)), d.vertexCount,
                const_cast<btScalar*>(&d.vertices[0].x), int(sizeof(Vec3)));
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
            mesh->setLocalScaling(ToBt(scale));
            s->shape = std::move(mesh);
            s->concave = true;
            break;
        }
    }
    // Without a shape (a grid or mesh not given yet, or refused) the collider stays out.
    if (s->shape) s->shape->setUserPointer(s);
}

// ---------------------------------------------------------------------------------------------
// Bodies

btTransform PhysicsWorld::BodyFrame(const BodySlot* b) const {
    // Bullet keeps a body's origin at its centre of mass, so the frame is the object's pose moved
    // by com in local axes. FixedStep applies the opposite shift when it reads the body back.
    return ToBt(b->pose) * btTransform(btQuaternion::getIdentity(), ToBt(b->com));
}

void PhysicsWorld::DestroyBody(BodySlot* b) {
    if (b->body) {
        // The velocities are saved on the Rigidbody before the Bullet body goes, and RebuildBody
        // hands them to the next one, so a rebuild doesn't stop the motion.
        b->rb->velocity_ = FromBt(b->body->getLinearVelocity());
        b->rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
        world_->removeRigidBody(b->body.get());
        b->body.reset();
    }
    for (ColliderSlot* s : b->colliders) s->inCompound = false;
    // Freed after the body that points to it. The child shapes belong to the collider slots and
    // survive.
    b->compound.reset();
    b->layerBits = 0;
}

void PhysicsWorld::RebuildBody(BodySlot* b) {
    b->dirty = false;
    // Also brings the current velocities back into the Rigidbody, where the end of this method
    // reads them.
    DestroyBody(b);
    Rigidbody* rb = b->rb;
    b->pose = WorldPose(rb->transform());
    // A kinematic body gets no Bullet body. Its colliders stand alone and Sync moves each of them
    // by its own Transform.
    if (rb->isKinematic_) {
        rb->velocity_ = rb->angularVelocity_ = Vec3(0.f);
        for (ColliderSlot* s : b->colliders) AddStandalone(s);
        return;
    }

    // Child frames relative to the body's unscaled frame, then the centre of mass.
    const btTransform inv = ToBt(b->pose).inverse();
    btVector3 weighted(0, 0, 0), plain(0, 0, 0);
    float volume = 0.f;
    int count = 0;
    for (ColliderSlot* s : b->colliders) {
        if (!Solid(s)) {
            AddStandalone(s);
            continue;
        }
        // The collider may still stand alone, for instance when the body was kinematic until now;
        // it must not be in the world twice.
        RemoveStandalone(s);
        // Read afresh, so that the child frame and the body frame above belong to the same moment.
        s->pose = WorldPose(s->collider->transform());
        s->childLocal = inv * (ToBt(s->pose) * s->offset);
        weighted += s->childLocal.getOrigin() * s->volume;
        plain += s->childLocal.getOrigin();
        volume += s->volume;
        ++count;
    }
    // The centre of mass is weighted by volume: volumes 1 and 3 at x = 0 and x = 4 put it at x =
    // 3. The plain mean stands in when the volumes add up to nothing, and a body without solids
    // uses its own origin.
    b->com = count == 0 ? Vec3(0.f) : volume > 0.f ? FromBt(weighted / volume) : FromBt(plain / float(count));

    b->compound = std::make_unique<btCompoundShape>(true, count);
    const btTransform toCom(btQuaternion::getIdentity(), -ToBt(b->com));
    // A second pass, because child frames have to be measured from the centre of mass, which is
    // known only after the first.
    for (ColliderSlot* s : b->colliders) {
        if (!Solid(s)) continue;
        s->childLocal = toCom * s->childLocal;
        b->compound->addChildShape(s->childLocal, s->shape.get());
        s->inCompound = true;
        b->layerBits |= Bit(s->layer);
    }

    // The zero inertia is a placeholder that ApplyBodySettings replaces before the body enters the
    // world. No motion state is given, as transforms are written and read directly.
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, b->compound.get(), btVector3(0, 0, 0));
    info.m_friction = kFriction;
    b->body = std::make_unique<btRigidBody>(info);
    btRigidBody* body = b->body.get();
    body->setUserPointer(b);
    body->setUserIndex(kBodyObject);
    // Without this flag, adding the body would overwrite its own gravity with the world's, and
    // bodies that don't use gravity would fall.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btTransform frame = BodyFrame(b);
    body->setWorldTransform(frame);
    body->setInterpolationWorldTransform(frame);
    body->setSleepingThresholds(0.1f, 0.1f);
    if (count > 0) {
        // Fast small bodies would tunnel through thin ground without a swept test.
        btVector3 lo, hi;
        b->compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        const btScalar smallest = std::min(e.x(), std::min(e.y(), e.z()));
        // With a smallest side of 1 m, the swept test starts when a step moves the body more than
        // 0.5 m, and it sweeps a sphere of radius 0.4 m that fits inside the shape.
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.4f);
    }
    ApplyBodySettings(b);
    body->setLinearVelocity(ToBt(rb->velocity_));
    body->setAngularVelocity(ToBt(rb->angularVelocity_));
    world_->addRigidBody(body, -1, -1);
}

// Needs a live Bullet body that already has its world transform, since the world inertia tensor is
// worked out from its rotation.
void PhysicsWorld::ApplyBodySettings(BodySlot* b) {
    btRigidBody* body = b->body.get();
    const Rigidbody* rb = b->rb;
    btVector3 inertia(0, 0, 0);
    // The fallback for a body without solids is the inertia of a solid ball, 0.4 * m * r^2, which
    // for r = 0.5 is 0.1 * m.
    if (b->compound && b->compound->getNumChildShapes() > 0)
        b->compound->calculateLocalInertia(rb->mass_, inertia);
    else
        inertia.setValue(0.1f * rb->mass_, 0.1f * rb->mass_, 0.1f * rb->mass_);  // a 1 m ball
    body->setMassProps(rb->mass_, inertia);
    body->updateInertiaTensor();
    body->setDamping(Damping(rb->drag_), Damping(rb->angularDrag_));
    body->setGravity(rb->useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    // A sleeping body is skipped by the solver and would not react to the new settings until
    // something touched it.
    body->activate(true);
}

// Flushes first, so a pending rebuild can't replace the body right after the caller gets it.
// Returns null for an unregistered or kinematic body. The pointer holds only until the next
// rebuild.
btRigidBody* PhysicsWorld::LiveBody(const Rigidbody* rb) {
    if (!rb->slot_ || !rb->slot_->registered) return nullptr;
    Get().Flush();
    return rb->slot_->body.get();
}

// Pushes a Transform that was already changed into Bullet at once. Without a Bullet body there is
// nothing to push, as a later rebuild or Sync reads the Transform anyway.
void PhysicsWorld::Teleport(Rigidbody* rb) {
    BodySlot* b = rb->slot_.get();
    if (!b || !b->body) return;
    // Storing the new pose keeps the next Sync from taking it for another move.
    b->pose = WorldPose(rb->transform());
    const btTransform frame = BodyFrame(b);
    b->body->setWorldTransform(frame);
    b->body->setInterpolationWorldTransform(frame);
    b->body->activate(true);
    // Queries made before the next step look the body up by this box.
    world_->updateSingleAabb(b->body.get());
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetGravity(const Vec3& g) {
    // Stored even without a world; EnsureWorld and ApplyBodySettings read it later.
    gravity_ = g;
    if (!world_) return;
    world_->setGravity(ToBt(g));
    for (BodySlot* b : bodies_)
        if (b->body) {
            // The bodies opted out of world gravity, so each one is given its own value here.
            b->body->setGravity(b->rb->useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
            b->body->activate(true);
        }
}

void PhysicsWorld::SetLayersIgnored(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= Layers::Count || b >= Layers::Count) return;
    if (ignore) {
        // Both rows are changed, which keeps the table symmetric; LayersCollide then gives the
        // same answer in either order.
        collides_[a] &= ~(1u << unsigned(b));
        collides_[b] &= ~(1u << unsigned(a));
    } else {
        collides_[a] |= 1u << unsigned(b);
        collides_[b] |= 1u << unsigned(a);
    }
    layerTableDirty_ = true;
    anyDirty_ = true;
}

void PhysicsWorld::ResetSettings() {
    std::fill(std::begin(collides_), std::end(collides_), ~0u);
    layerTableDirty_ = true;
    anyDirty_ = true;
    SetGravity(Vec3(0.f, -9.81f, 0.f));
}

bool PhysicsWorld::LayersCollide(int bitsA, int bitsB) const {
    // Visits each set bit from the lowest up, and a & (a - 1) clears the one just tested: 0b110
    // checks layer 1, then layer 2. Empty bits on either side give false.
    for (uint32_t a = uint32_t(bitsA); a != 0; a &= a - 1)
        if (collides_[__builtin_ctz(a)] & uint32_t(bitsB)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::Flush() {
    if (!anyDirty_) return;
    // Cleared before the work because Attach may set it again. The body loop below still handles
    // those bodies, and the next Flush then finds nothing marked.
    anyDirty_ = false;
    if (layerTableDirty_) {
        // Existing pairs were made under the old table: rebuild them all.
        layerTableDirty_ = false;
        for (ColliderSlot* s : colliders_) s->dirty = true;
        for (BodySlot* b : bodies_) b->dirty = true;
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderSlot* s = colliders_[i];
        if (!s->dirty) continue;
        s->dirty = false;
        // Out of everything, rebuilt, and in again under whichever body it now belongs to.
        Detach(s);
        s->pose = WorldPose(s->collider->transform());
        s->layer = LayerOf(s->collider->gameObject());
        BuildShape(s);
        Attach(s);
    }
    // Bodies come last, since Attach only marks a body whose compound gains a collider. Several
    // colliders joining one body are thus covered by one rebuild here.
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->dirty) RebuildBody(bodies_[i]);
}

void PhysicsWorld::Sync() {
    syncFrame_ = Time::frameCount;
    if (!world_) return;
    // Pending rebuilds go first, so the loops below compare against current slots and bodies.
    Flush();
    const auto* broadphase = static_cast<const btDbvtBroadphase*>(broadphase_.get());
    const unsigned refiledBefore = broadphase->m_updates_done;
    // Bodies are placed before colliders, because the check of compound children below measures
    // them against BodyFrame.
    for (BodySlot* b : bodies_) {
        if (!b->body) continue;
        const Pose p = WorldPose(*b->transform);
        if (SameRigid(p, b->pose)) continue;
        // Moved by code: the body goes where its Transform is.
        b->pose = p;
        const btTransform frame = BodyFrame(b);
        b->body->setWorldTransform(frame);
        b->body->setInterpolationWorldTransform(frame);
        b->body->activate(true);
        world_->updateSingleAabb(b->body.get());
    }
    // A big battle's colliders are mostly out of the cache, and each one's slot, Transform,
    // object and Bullet object are reached one through another: they are asked for a few
    // colliders ahead, so that the loads overlap instead of waiting in turn. The Bullet side is
    // asked for only for colliders that moved at the last sync (a still world needs none).
    const size_t count = colliders_.size();
    for (size_t i = 0; i < count; ++i) {
        // Each stage asks for what the next one reads: the slot 12 ahead, its Transform and object
        // 8 ahead, the GameObject and the Bullet data 4 ahead, the tree leaf 2 ahead. The bounds
        // checks end each stage near the end of the list.
        if (i + 3 * kAhead < count) __builtin_prefetch(colliders_[i + 3 * kAhead]);
        if (i + 2 * kAhead < count) {
            const ColliderSlot* a = colliders_[i + 2 * kAhead];
            __builtin_prefetch(a->transform);
            __builtin_prefetch(reinterpret_cast<const char*>(a->transform) + 64);
            if (a->moving) __builtin_prefetch(a->object.get());
        }
        if (i + kAhead < count) {
            const ColliderSlot* a = colliders_[i + kAhead];
            __builtin_prefetch(a->transform->gameObject());
            if (const btCollisionObject* o = a->object.get(); o && a->moving) {
                __builtin_prefetch(o->getBroadphaseHandle());
                __builtin_prefetch(o->getCollisionShape());
            }
        }
        if (i + 2 < count && colliders_[i + 2]->moving)
            if (const btCollisionObject* o = colliders_[i + 2]->object.get())
                if (const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())) {
                    // What the broadphase's update reads: the leaf and the proxy's list neighbours.
                    __builtin_prefetch(proxy->leaf);
                    __builtin_prefetch(proxy->links[0]);
                    __builtin_prefetch(proxy->links[1]);
                }
        ColliderSlot* s = colliders_[i];
        const Pose p = WorldPose(*s->transform);
        const bool reparented = s->body && !s->transform->IsChildOf(s->body->transform);
        s->moving = false;
        // Body, layer and scale are built into the slot's Bullet state, so a change in one of them
        // needs a rebuild, done by the Flush at the end. A plain move doesn't.
        if (reparented || LayerOf(s->transform->gameObject()) != s->layer || p.scale != s->pose.scale) {
            s->pose = p;
            s->dirty = true;
            anyDirty_ = true;
            continue;
        }
        if (SameRigid(p, s->pose)) continue;
        s->moving = true;
        s->pose = p;
        if (s->inWorld) {
            const btTransform t = ToBt(p) * s->offset;
            s->object->setWorldTransform(t);
            s->object->setInterpolationWorldTransform(t);
            // The world doesn't refresh the boxes of resting objects by itself, so a moved one
            // would be missed by pairs and queries without this call.
            world_->updateSingleAabb(s->object.get());
        } else if (s->inCompound) {
            // The collider's place as seen from the body. When the whole hierarchy moves together
            // this stays the same up to rounding, hence the tolerant compare; only a move relative
            // to the body needs a new compound.
            const btTransform local = BodyFrame(s->body).inverse() * (ToBt(p) * s->offset);
            if (!Near(local, s->childLocal)) {
                s->body->dirty = true;  // moved within its body
                anyDirty_ = true;
            }
        }
    }
    // Added up over all syncs since the last fixed step, queries' syncs included; FixedStep reads
    // and resets it.
    refiled_ += int(broadphase->m_updates_done - refiledBefore);
    Flush();
}

void PhysicsWorld::SyncIfStale() {
    // With automatic syncing each query pays for a full Sync. Without it, only the first one in a
    // frame does, and Transform changes made after that are seen at the next Sync.
    if (Physics::autoSyncTransforms || syncFrame_ != Time::frameCount)
        Sync();
    else
        Flush();
}

void PhysicsWorld::FixedStep() {
    if (!world_ || (colliders_.empty() && bodies_.empty())) return;
    Sync();
    // While much of the world is re-filed in the broadphase's tree (leaves that left their
    // room), the broadphase finds pairs once per step by one pass over both of its trees, far
    // cheaper than asking the trees about every re-filed leaf; while few are (a battle's
    // units mostly move within their leaves), the per-leaf queries are cheaper. Deferring is
    // switched on before the step and off only after it, so no move goes without its pass.
    auto* broadphase = static_cast<btDbvtBroadphase*>(broadphase_.get());
    // A quarter is the limit: with 100 colliders, 25 re-filed leaves switch to the single pass.
    const bool manyMove = refiled_ * 4 >= int(colliders_.size());
    refiled_ = 0;
    if (manyMove) broadphase->m_deferedcollide = true;
    const float dt = Time::fixedDeltaTime;
    // Zero substeps makes Bullet take exactly one step of length dt, without its own accumulation
    // or interpolation.
    world_->stepSimulation(dt, 0, dt);
    if (!manyMove) broadphase->m_deferedcollide = false;
    for (BodySlot* b : bodies_) {
        // Sleeping bodies didn't move, so their Transforms are left untouched.
        if (!b->body || !b->body->isActive()) continue;
        const btTransform t = b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -ToBt(b->com));
        Transform& tr = b->rb->transform();
        tr.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        // Read back through the Transform instead of taken from Bullet, because conversion to
        // local space and back can round. Otherwise the exact compare in Sync would see a move at
        // each step.
        b->pose = WorldPose(tr);
    }
    // Contacts are collected in full before any handler runs, since handlers may remove objects
    // that the manifolds refer to.
    CollectContacts();
    DeliverContacts();
}

// ---------------------------------------------------------------------------------------------
// Contacts

ColliderSlot* PhysicsWorld::SlotOf(const btCollisionObject* o, const btCollisionShape* leaf, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    // Contact tests know the leaf shape that was hit, and BuildShape stored the slot in its user
    // pointer, so no index is needed.
    if (leaf && leaf != o->getCollisionShape()) return static_cast<ColliderSlot*>(leaf->getUserPointer());
    const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
    if (!b->compound) return nullptr;
    const int n = b->compound->getNumChildShapes();
    // With a single child the index carries no information, so a missing one is accepted. With
    // several children an index out of range yields null, and callers skip the hit.
    if (n == 1) childIndex = 0;
    if (childIndex < 0 || childIndex >= n) return nullptr;
    return static_cast<ColliderSlot*>(b->compound->getChildShape(childIndex)->getUserPointer());
}

// A coarse test per object. A body passes if one of its children is on a wanted layer, and the
// triggers flag doesn't matter to it because compounds hold no triggers. The collectors then test
// the exact slot.
bool PhysicsWorld::ObjectMayPass(const btCollisionObject* o, int mask, bool triggers) {
    if (o->getUserIndex() == kColliderObject)
        return SlotPasses(static_cast<const ColliderSlot*>(o->getUserPointer()), mask, triggers);
    if (o->getUserIndex() == kBodyObject)
        return (static_cast<const BodySlot*>(o->getUserPointer())->layerBits & mask) != 0;
    return false;
}

void PhysicsWorld::CollectContacts() {
    found_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderSlot* a = SlotOf(m->getBody0(), nullptr, pt.m_index0);
            ColliderSlot* b = SlotOf(m->getBody1(), nullptr, pt.m_index1);
            if (!a || !b || a == b || !a->registered || !b->registered) continue;
            // At least one side must be a trigger or part of a dynamic body, the same rule the
            // pair filter applies to whole objects.
            if (!a->trigger && !b->trigger && !a->inCompound && !b->inCompound) continue;
            if (a->body && a->body == b->body) continue;
            if (!LayersCollide(Bit(a->layer), Bit(b->layer))) continue;
            // The collider with the lower order goes first, so a pair has one key whichever way
            // Bullet lists it: orders 7 and 3 give 3 in the upper half and 7 in the lower.
            if (a->collider->order_ > b->collider->order_) std::swap(a, b);
            const uint64_t key = (uint64_t(a->collider->order_) << 32) | b->collider->order_;
            found_.push_back({key, a, b, pt.getDistance() <= 0.f});
        }
    }
    // Among points of the same pair, a touching one sorts first, so the loop below can decide by
    // the first entry of each key.
    std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) {
        return x.key < y.key || (x.key == y.key && x.touching > y.touching);
    });

    // A pair starts touching when a point reaches zero distance; it stays in contact while
    // its manifold keeps any point, so resting bodies do not report again.
    next_.clear();
    reports_.clear();
    // Walks touching_ in step with found_. This needs both sorted by key: next_ is filled in key
    // order before it becomes touching_, and erasing entries keeps the order.
    size_t k = 0;
    for (size_t i = 0; i < found_.size(); ++i) {
        const Contact& c = found_[i];
        if (i > 0 && found_[i - 1].key == c.key) continue;  // the first of a key is its best
        while (k < touching_.size() && touching_[k].key < c.key) ++k;
        const bool was = k < touching_.size() && touching_[k].key == c.key;
        // A pair first seen with a 1 cm gap is ignored. Once a point reaches zero it is reported,
        // and if the gap opens again while the manifold keeps a point, it stays listed without a
        // new report.
        if (!was && !c.touching) continue;
        next_.push_back(c);
        if (was) continue;
        Report r;
        r.a = c.a->collider;
        r.b = c.b->collider;
        // The body's object is noted only when it differs from the collider's own, as it would
        // otherwise be told of the same contact twice.
        if (c.a->body && c.a->body->rb->gameObject() != c.a->collider->gameObject())
            r.aBody = c.a->body->rb->gameObject();
        if (c.b->body && c.b->body->rb->gameObject() != c.b->collider->gameObject())
            r.bBody = c.b->body->rb->gameObject();
        r.trigger = c.a->trigger || c.b->trigger;
        reports_.push_back(r);
    }
    // Pairs without a manifold point this step drop out here and will report again when they next
    // touch.
    touching_.swap(next_);
}

namespace {

void Send(GameObject* go, Collider& other, bool trigger) {
    const auto& comps = go->Components();
    const size_t n = comps.size();  // components added by a handler wait for the next contact
    // Goes by index and checks the current size as well, since a handler may add components, which
    // can move the array, or remove some.
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (trigger)
            c->OnTriggerEnter(other);
        else
            c->OnCollisionEnter(other);
    }
}

}  // namespace

void PhysicsWorld::DeliverContacts() {
    // Handlers may change the world freely; what this step found is delivered as found.
    for (size_t i = 0; i < reports_.size(); ++i) {
        // A copy, because a handler can cause reports_ to be cleared while this entry is still in
        // use.
        const Report r = reports_[i];
        Collider* a = r.a.Get();
        Collider* b = r.b.Get();
        if (!a || !b) continue;
        Send(a->gameObject(), *b, r.trigger);
        if (GameObject* body = r.aBody.Get()) Send(body, *b, r.trigger);
        // Looked up again, since the handlers just called may have destroyed either collider; the
        // second half is then skipped.
        a = r.a.Get();
        b = r.b.Get();
        if (!a || !b) continue;
        Send(b->gameObject(), *a, r.trigger);
        if (GameObject* body = r.bBody.Get()) Send(body, *a, r.trigger);
    }
    reports_.clear();
}

void PhysicsWorld::PurgeContacts(const ColliderSlot* s) {
    // Drops the pairs that point to a slot being unregistered, so if it comes back it can report
    // again. Flush doesn't call this, so a mere rebuild of a collider doesn't repeat the report of
    // a lasting contact.
    std::erase_if(touching_, [s](const Contact& c) { return c.a == s || c.b == s; });
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

bool RaySetup(const Vec3& origin, const Vec3& dir, float maxDistance, Vec3& unit, float& length) {
    // Written as a negated comparison so that a NaN distance fails too; the length check below
    // does the same.
    if (!Finite(origin) || !Finite(dir) || !(maxDistance > 0.f)) return false;
    const float len = glm::length(dir);
    if (!(len > 1e-12f)) return false;
    unit = dir / len;
    // An infinite distance is accepted and cut to the limit, because Bullet needs finite end
    // points. The direction may have any length, as only its unit vector is used.
    length = std::min(maxDistance, Physics::MaxRayDistance);
    return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& hit, int mask,
                           bool triggers) {
    Vec3 unit;
    float length;
    if (!RaySetup(origin, dir, maxDistance, unit, length)) return false;
    SyncIfStale();
    if (!world_) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayCollector cb(mask, triggers, from, to);
    // Triangles seen from behind are not hit, and convex shapes are tested by GJK casting.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(from, to, cb);
    if (!cb.best) return false;
    // Bullet gives a fraction of the ray: 0.25 of a 40 m ray is 10 m.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + unit * hit.distance;
    // A hit may carry a zero normal, which can't be normalised; the direction back along the ray
    // replaces it.
    hit.normal = cb.normal.length2() > 0 ? FromBt(cb.normal.normalized()) : -unit;
    hit.collider = cb.best->collider;
    return true;
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, std::vector<RaycastHit>& out,
                             int mask, bool triggers) {
    // Cleared before the checks, so bad input leaves an empty list and not the results of an
    // earlier call.
    out.clear();
    Vec3 unit;
    float length;
    if (!RaySetup(origin, dir, maxDistance, unit, length)) return 0;
    SyncIfStale();
    if (!world_) return 0;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    // A new stamp per query makes all earlier marks on the slots stale, with no need to reset
    // them.
    AllRayCollector cb(mask, triggers, NextStamp(), out, from, to);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(from, to, cb);
    for (RaycastHit& h : out) {
        h.distance *= length;
        h.point = origin + unit * h.distance;
        const float n = glm::length(h.normal);
        h.normal = n > 0.f ? h.normal / n : -unit;
    }
    // Nearest first. Equal distances are ordered by creation, so the result doesn't depend on the
    // order in which Bullet visited the objects.
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance ||
               (x.distance == y.distance && x.collider->creationOrder() < y.collider->creationOrder());
    });
    return int(out.size());
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance, RaycastHit& hit,
                              int mask, bool triggers) {
    // A zero, negative or NaN radius turns the sweep into a plain ray.
    if (!(radius > 0.f)) return Raycast(origin, dir, maxDistance, hit, mask, triggers);
    Vec3 unit;
    float length;
    if (!RaySetup(origin, dir, maxDistance, unit, length)) return false;
    SyncIfStale();
    if (!world_) return false;
    btSphereShape sphere(radius);
    SweepCollector cb(mask, triggers);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.best) return false;
    // This is how far the sphere's centre travels before it touches, while the point below lies on
    // the surface that was hit.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = FromBt(cb.point);
    hit.normal = cb.normal.length2() > 0 ? FromBt(cb.normal.normalized()) : -unit;
    hit.collider = cb.best->collider;
    return true;
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int mask, std::vector<Collider*>* out,
                                bool triggers) {
    if (out) out->clear();
    if (!Finite(center) || !(radius >= 0.f)) return 0;
    SyncIfStale();
    if (!world_) return 0;
    // The shared probe is resized and moved for each query, so two overlap queries must not run at
    // the same time. A radius of 0 is allowed and becomes the minimum extent.
    probeShape_->setUnscaledRadius(std::max(radius, kMinExtent));
    probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(probe_.get(), mask, triggers, NextStamp(), out);
    world_->contactTest(probe_.get(), cb);
    // Creation order makes the list independent of how the broadphase tree happens to be arranged.
    if (out)
        std::sort(out->begin(), out->end(),
                  [](const Collider* x, const Collider* y) { return x->creationOrder() < y->creationOrder(); });
    return cb.found;
}

}  // namespace engine::physics_detail
