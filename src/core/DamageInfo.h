#pragma once
// What one explosion did: weapons, buffs and supports read it to decide what follows, and
// missiles keep it, so it holds weak references and copies like a value.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Common.h"

namespace game {

class Entity;

// Entities in the order they were added. The first few live inside the list itself, so an
// ordinary explosion allocates nothing; larger ones spill to the heap.
class EntityList {
public:
    static constexpr uint32_t InlineCapacity = 8;

    EntityList() = default;
    EntityList(std::initializer_list<Entity*> entities);

    uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Ref<Entity>* begin() const { return data(); }
    const Ref<Entity>* end() const { return data() + size_; }
    const Ref<Entity>& operator[](uint32_t i) const { return data()[i]; }

    void push_back(Entity* e);
    void clear();
    // By identity, destroyed entries included.
    bool Contains(const Entity* e) const;

private:
    const Ref<Entity>* data() const { return spilled_ ? heap_.data() : inline_.data(); }

    std::array<Ref<Entity>, InlineCapacity> inline_{};
    std::vector<Ref<Entity>> heap_;  // all entries once the inline ones ran out
    uint32_t size_ = 0;
    bool spilled_ = false;
};

struct DamageInfo {
    // None: nobody was damaged; Hit: a splash victim was; DirectHit: the struck object was.
    DamageResault Resault = DamageResault::None;
    EntityList DamagedEnemies;  // each once: the direct target first, then splash victims in query order
    EntityList KilledEnemies;   // damaged ones that died of it and carry force data

    DamageInfo() = default;
    DamageInfo(DamageResault Resault, EntityList DamagedEnemies = {}, EntityList KilledEnemies = {});
};

}  // namespace game
