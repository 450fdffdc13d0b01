#pragma once
// How the units on screen move, as a player reads it from a few looks: each one's velocity,
// smoothed over the pilot's looks. A fixed table, so a look allocates nothing.

#include <array>
#include <vector>

#include "Common.h"

namespace game {

class Entity;

class MotionTracker {
public:
    static constexpr size_t kSlots = 64;

    // One look at every unit of `units` at game time `now`.
    void Observe(const std::vector<Ref<Entity>>& units, float now);
    // Zero for a unit not seen twice yet (or beyond the table).
    Vec3 Velocity(const Entity& unit) const;
    // Where `unit` will be `seconds` from now if it keeps going.
    Vec3 Predict(const Entity& unit, float seconds) const;
    void Clear();

private:
    struct Slot {
        Ref<Entity> unit;
        Vec3 position{0.f};
        Vec3 velocity{0.f};
        float seen = 0.f;
        bool moved = false;  // seen twice
    };
    const Slot* Find(const Entity& unit) const;
    Slot* Find(const Entity& unit);
    std::array<Slot, kSlots> slots_{};
};

}  // namespace game
