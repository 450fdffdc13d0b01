/*
 * Stores the victims of a blast in a fixed array first and moves them all to a vector when that is
 * full.
 */
#include "core/DamageInfo.h"

#include "core/Entity.h"

namespace game {

EntityList::EntityList(std::initializer_list<Entity*> entities) {
    for (Entity* e : entities) push_back(e);
}

void EntityList::push_back(Entity* e) {
    // The ninth entry copies the first eight to the heap, because data() must return one
    // contiguous run. From then on inline_ goes unread until clear().
    if (!spilled_ && size_ == InlineCapacity) {
        heap_.reserve(2 * InlineCapacity);
        heap_.assign(inline_.begin(), inline_.end());
        spilled_ = true;
    }
    if (spilled_)
        heap_.emplace_back(e);
    else
        inline_[size_].Reset(e);
    ++size_;
}

void EntityList::clear() {
    for (Ref<Entity>& r : inline_) r.Reset();
    heap_.clear();  // keeps its capacity for the next spill
    size_ = 0;
    spilled_ = false;
}

bool EntityList::Contains(const Entity* e) const {
    // Null becomes an empty handle, so it matches only entries that hold an empty handle too.
    const engine::ObjectHandle h = e ? e->Handle() : engine::ObjectHandle{};
    for (const Ref<Entity>& r : *this)
        if (r.Handle() == h) return true;
    return false;
}

DamageInfo::DamageInfo(DamageResault Resault, EntityList DamagedEnemies, EntityList KilledEnemies)
    : Resault(Resault), DamagedEnemies(std::move(DamagedEnemies)), KilledEnemies(std::move(KilledEnemies)) {}

}  // namespace game
