#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{1};  // slot 0 stays empty
    std::vector<uint32_t> free;

    ObjectHandle Acquire(Object* o) {
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = uint32_t(slots.size());
            slots.emplace_back();
        }
        slots[index].object = o;
        return {index, slots[index].generation};
    }

    void Release(ObjectHandle h) {
        Slot& s = slots[h.slot];
        s.object = nullptr;
        ++s.generation;
        free.push_back(h.slot);
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

const std::string kNoName;

}  // namespace

Object* ObjectHandle::Resolve() const {
    if (slot == 0) return nullptr;
    const auto& slots = Table().slots;
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

Object::Object() : handle_(Table().Acquire(this)) {}

Object::~Object() { Table().Release(handle_); }

const std::string& Object::Name() const { return kNoName; }

bool IsAlive(const Object* p) { return p && p->Handle().Resolve() == p; }

}  // namespace engine
