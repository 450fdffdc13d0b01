/*
 * Estimates each unit's velocity from its positions at successive looks. Observe keeps one slot
 * per unit in a fixed table, and Velocity and Predict read from it, so their answers are only as
 * fresh as the last Observe.
 */
#include "bot/MotionTracker.h"

#include <utility>

#include "core/Entity.h"

namespace game {

void MotionTracker::Clear() {
    slots_ = {};
}

const MotionTracker::Slot* MotionTracker::Find(const Entity& unit) const {
    for (const Slot& s : slots_)
        if (s.unit.Get() == &unit) return &s;
    return nullptr;
}

MotionTracker::Slot* MotionTracker::Find(const Entity& unit) {
    return const_cast<Slot*>(std::as_const(*this).Find(unit));
}

void MotionTracker::Observe(const std::vector<Ref<Entity>>& units, float now) {
    for (const Ref<Entity>& ref : units) {
        const Entity* e = ref.Get();
        if (!e) continue;
        const Vec3 at = e->transform().Position();
        Slot* slot = Find(*e);
        if (slot) {
            const float dt = now - slot->seen;
            // A second look at the same game time changes nothing, which avoids dividing by zero.
            // Otherwise old and new readings count half each: 4 followed by 8 gives 6.
            if (dt > 1e-4f) {
                const Vec3 v = (at - slot->position) / dt;
                // Smoothed, so one jolt does not throw the reading; the first reading is taken whole.
                slot->velocity = slot->moved ? glm::mix(slot->velocity, v, 0.5f) : v;
                slot->moved = true;
                slot->position = at;
                slot->seen = now;
            }
            continue;
        }
        // A free slot, else the one seen longest ago.
        Slot* pick = &slots_[0];
        for (Slot& s : slots_) {
            if (!s.unit) {
                pick = &s;
                break;
            }
            // When the table is full the replaced unit loses its history, and reads as standing
            // still until it has been seen twice again.
            if (s.seen < pick->seen) pick = &s;
        }
        *pick = {ref, at, Vec3(0.f), now, false};
    }
}

Vec3 MotionTracker::Velocity(const Entity& unit) const {
    const Slot* s = Find(unit);
    return s && s->moved ? s->velocity : Vec3(0.f);
}

Vec3 MotionTracker::Predict(const Entity& unit, float seconds) const {
    return unit.transform().Position() + Velocity(unit) * seconds;
}

}  // namespace game
