#pragma once
// Explosions the pilot can set off: a barrel, a parked car or a fuel truck shot to death takes
// everything near it along. Worth a few rounds when enemies stand close enough to die in it.

#include <vector>

#include "Common.h"

namespace game {

class Entity;
class MotionTracker;

struct Blast {
    Vec3 at{0.f};
    float radius = 0.f;
    float inner = 0.f;  // full damage inside
    float damage = 0.f;
};

// The explosion `entity` makes when it dies; false when it makes none worth counting.
bool BlastOf(const Entity& entity, Blast& out);

// What the blast would do to a unit standing at `victim`, by the battle's own damage rule.
float BlastDamageAt(const Blast& blast, Vec3 victim, EntityTechnicalType technical);

// What `blast` would do to `unit` where its course, as `motion` reads it, passes nearest, when
// that still lies ahead; 0 for a unit standing, moving away or unknown to `motion`.
float PassingHit(const Blast& blast, const Entity& unit, const MotionTracker* motion);

struct BlastWorth {
    int kills = 0;             // enemies it would finish
    float hitPoints = 0.f;     // what those had left
    int bigHits = 0;           // enemies too tough to finish that it would strike near full force
    bool hurtsFriend = false;  // the protected friend stands inside it
};

// What setting off `blast` (at `source`, which is not counted) `lead` seconds from now would do
// to `enemies`, where `motion` says they will be then (where they are without it), and whether
// it would reach the protected friend (may be null). A hit of `bigShare` of the blast's damage or
// more on a unit it cannot finish is a big hit, once the unit is about as near as its course
// will bring it.
BlastWorth WorthOf(const Blast& blast, const Entity* source, const std::vector<Ref<Entity>>& enemies,
                   const Entity* friendUnit, const MotionTracker* motion = nullptr, float lead = 0.f,
                   float bigShare = 0.5f);

}  // namespace game
