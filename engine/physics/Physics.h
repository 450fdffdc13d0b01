#pragma once
// World queries and physics settings.
//
// Queries see the colliders' poses as of the last sync, which happens before every fixed step
// and at the first query of a frame that has not synced yet (at every query when
// autoSyncTransforms is set). Call SyncTransforms() after moving objects when a query later
// in the same frame must see the move.
// Touching counts as overlapping. Returned pointers are valid for the current frame.

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};  // unit, facing the ray
    float distance = 0.f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    // The body's Transform when the collider belongs to one, else the collider's.
    Transform* transform() const;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
    // Longer rays are cut to this length.
    static constexpr float MaxRayDistance = 100000.f;

    // Whether UseGlobal queries report triggers.
    static inline bool queriesHitTriggers = true;
    static inline bool autoSyncTransforms = false;

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);  // default (0, -9.81, 0)
    // Which layers collide and report contacts with which (all pairs by default). Queries use
    // their masks instead.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Gravity, the layer table of collisions and the query flags back to their defaults.
    static void ResetSettings();

    static void SyncTransforms();

    // Nearest hit along the ray within maxDistance; a ray starting inside a collider does not
    // hit that collider. Equal distances go to the lower creationOrder().
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = MaxRayDistance,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, one hit each (its nearest), nearest first. Returns the count.
    static int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& out,
                          int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray: the first collider it touches. Colliders it overlaps at the
    // start may be missed (OverlapSphere finds those).
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching the sphere, each once, in creationOrder() (so the same scene gives the
    // same order every run). `out` is cleared first; no allocation when it has the capacity.
    static int OverlapSphere(const Vec3& center, float radius, int layerMask, std::vector<Collider*>& out,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vec3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
