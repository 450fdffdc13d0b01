/*
 * The public face of physics: static calls that forward to the single PhysicsWorld, which holds
 * gravity and the ignored layer pairs. Queries first reduce their trigger option to a plain bool,
 * so the world never sees the global default. Two of the queries are thin variants: the Raycast
 * without a hit discards its result, and CheckSphere counts overlaps without collecting them.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::PhysicsWorld;

namespace {
// UseGlobal reads queriesHitTriggers at the time of the call, so changing the flag affects later
// queries; Collide ignores the flag.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}
}  // namespace

// Looked up on each call rather than stored with the hit, so the answer can change if the collider
// is later disabled or moved to another body.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    // A hit on a child collider of a body yields the body's Transform, not the child's; the
    // collider's own is used only when there is no body.
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    return collider ? &collider->transform() : nullptr;
}

Vec3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}

void Physics::SetGravity(const Vec3& g) {
    PhysicsWorld::Get().SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().SetLayersIgnored(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Out-of-range layers count as not ignored and never reach the world's lookup.
    if (layer1 < 0 || layer2 < 0 || layer1 >= Layers::Count || layer2 >= Layers::Count) return false;
    return PhysicsWorld::Get().LayersIgnored(layer1, layer2);
}

void Physics::ResetSettings() {
    // These two flags live in Physics itself, so they are restored here, separately from the
    // settings the world holds.
    queriesHitTriggers = true;
    autoSyncTransforms = false;
    PhysicsWorld::Get().ResetSettings();
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().Sync();
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, hit, layerMask, HitsTriggers(triggers));
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

int Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& out,
                        int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, out, layerMask, HitsTriggers(triggers));
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit,
                         int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, hit, layerMask,
                                          HitsTriggers(triggers));
}

int Physics::OverlapSphere(const Vec3& center, float radius, int layerMask, std::vector<Collider*>& out,
                           QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, &out, HitsTriggers(triggers));
}

bool Physics::CheckSphere(const Vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Passing null for the list asks for the count alone; any overlap makes the result true.
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, nullptr, HitsTriggers(triggers)) > 0;
}

}  // namespace engine
