/*
 * Hands each Object a table slot on construction and takes it back on destruction, which is what
 * lets weak handles detect a dead target. Handles resolve through g_objectSlots, a plain copy of
 * the table's data pointer and size. Freed slots are reused, told apart by their generation. The
 * table has no lock.
 */
#include "engine/core/Object.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {
ObjectSlots g_objectSlots{nullptr, 0};
}  // namespace detail

namespace {

struct ObjectTable {
    std::vector<detail::ObjectSlot> slots{{nullptr, 1}};  // slot 0 stays empty
    std::vector<uint32_t> free;

    void Publish() { detail::g_objectSlots = {slots.data(), uint32_t(slots.size())}; }

    ObjectHandle Acquire(Object* o) {
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = uint32_t(slots.size());
            slots.push_back({nullptr, 1});
            // Growing may move the storage, so the published pointer must be refreshed before any
            // handle resolves through it.
            Publish();
        }
        slots[index].object = o;
        return {index, slots[index].generation};
    }

    void Release(ObjectHandle h) {
        detail::ObjectSlot& s = slots[h.slot];
        s.object = nullptr;
        // Makes outstanding handles stale before the slot can be reused.
        ++s.generation;
        free.push_back(h.slot);
    }
};

ObjectTable& Table() {
    // Never destroyed: objects owned by other statics still release their slots during exit.
    static ObjectTable* table = new ObjectTable;
    return *table;
}

const std::string kNoName;

}  // namespace

Object::Object() : handle_(Table().Acquire(this)) {}

Object::~Object() {
    Table().Release(handle_);
}

uint32_t Object::ClassIdOf(const std::type_info& type) {
    static auto* ids = new std::unordered_map<std::type_index, uint32_t>;
    // The size is read before insertion, so new classes are numbered 0, 1, 2; a known class keeps
    // its number.
    return ids->try_emplace(std::type_index(type), uint32_t(ids->size())).first->second;
}

const std::string& Object::Name() const {
    return kNoName;
}

bool IsAlive(const Object* p) {
    return p && p->Handle().Resolve() == p;
}

}  // namespace engine
