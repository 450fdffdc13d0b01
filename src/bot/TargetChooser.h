#pragma once
// Which enemy the autopilot goes after: enemy missiles in flight before anything else, then the
// threat nearest to the protected friend. A target held on purpose (a guided munition is riding
// the laser onto it) is kept unless a missile shows up.

#include <span>
#include <string_view>
#include <vector>

#include "Common.h"

namespace game {

class Entity;

enum class TargetKind { None, Missile, Vehicle, Soldier };

// The registered class of the enemy missiles.
inline constexpr std::string_view kMissileClass = "MissleBase";

// By what a player sees of the unit: its class (missiles) and its technical type.
TargetKind KindOf(const Entity& entity, std::string_view missileClass = kMissileClass);

// Alive, in the battle and on screen.
bool IsLiveTarget(const Entity* entity);

// Where to put the crosshair: the middle of the unit's collider, else its origin.
Vec3 AimPointOf(const Entity& entity);

struct TargetChoice {
    // Closer than this to the friend than the current target before the pilot turns away.
    float switchMargin = 3.f;
    std::string_view missileClass = kMissileClass;
};

// The best target among `enemies`, measured from `guarded` (the protected friend, or the drone
// when there is none). `current` is kept when `holdCurrent` (unless a missile needs shooting
// down) and preferred by `switchMargin` otherwise. Entities in `skip` are passed over.
Entity* ChooseTarget(const std::vector<Ref<Entity>>& enemies, Vec3 guarded, Entity* current, bool holdCurrent,
                     std::span<Entity* const> skip = {}, const TargetChoice& tuning = {});

}  // namespace game
