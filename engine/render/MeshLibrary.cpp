/*
 * Hands out mesh ids that are indices into one shared table of slots. Primitives fill the first
 * slots when the table is first used; generated meshes take the lowest free slot after them.
 * Adding, replacing and removing each raise the slot's revision, which is how a cache can tell
 * that an id now means something else.
 */
#include "engine/render/MeshLibrary.h"

namespace engine {
namespace {
uint32_t g_removals = 0;
}

std::vector<MeshLibrary::Slot>& MeshLibrary::Slots() {
    // Never freed: components that own meshes may be destroyed during static teardown.
    static std::vector<Slot>* slots = [] {
        auto* s = new std::vector<Slot>(uint32_t(PrimitiveMesh::Count) + 1);  // id 0 is never a mesh
        for (uint32_t k = 0; k < uint32_t(PrimitiveMesh::Count); ++k) {
            (*s)[k + 1].geometry = MeshGeometry::Primitive(PrimitiveMesh(k));
            (*s)[k + 1].used = true;
            (*s)[k + 1].revision = 1;
        }
        return s;
    }();
    return *slots;
}

uint32_t MeshLibrary::Add(MeshGeometry geometry) {
    auto& slots = Slots();
    // Ids 0 to 6 are reserved, so the first generated mesh gets 7.
    uint32_t id = uint32_t(PrimitiveMesh::Count) + 1;
    while (id < slots.size() && slots[id].used) ++id;
    // Growing the table can move the slots, so a pointer from Get must not be kept across an Add.
    if (id == slots.size()) slots.emplace_back();
    Slot& s = slots[id];
    s.geometry = std::move(geometry);
    s.used = true;
    ++s.revision;
    return id;
}

void MeshLibrary::Replace(uint32_t id, MeshGeometry geometry) {
    auto& slots = Slots();
    // Unlike Remove, this accepts the primitives' ids.
    if (id == 0 || id >= slots.size() || !slots[id].used) return;
    slots[id].geometry = std::move(geometry);
    ++slots[id].revision;
}

void MeshLibrary::Remove(uint32_t id) {
    auto& slots = Slots();
    if (id <= uint32_t(PrimitiveMesh::Count) || id >= slots.size() || !slots[id].used) return;
    slots[id].used = false;
    slots[id].geometry = {};
    ++slots[id].revision;  // a reused id never matches an old cache entry
    ++g_removals;
}

const MeshGeometry* MeshLibrary::Get(uint32_t id) {
    auto& slots = Slots();
    return id < slots.size() && slots[id].used ? &slots[id].geometry : nullptr;
}

uint32_t MeshLibrary::Revision(uint32_t id) {
    auto& slots = Slots();
    // A removed id still reports its revision; 0 means the slot has never existed or is the unused
    // id 0.
    return id < slots.size() ? slots[id].revision : 0;
}

uint32_t MeshLibrary::RemovalCount() {
    return g_removals;
}
uint32_t MeshLibrary::Capacity() {
    return uint32_t(Slots().size());
}

}  // namespace engine
