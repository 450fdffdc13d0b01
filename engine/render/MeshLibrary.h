#pragma once
// Meshes by id, shared by every backend. The primitives have fixed ids; generated meshes
// (terrain) are added at run time. A backend caches GPU buffers by id and rebuilds one when its
// revision moves on.

#include <cstdint>
#include <vector>

#include "engine/render/MeshGeometry.h"

namespace engine {

class MeshLibrary {
public:
    static uint32_t Primitive(PrimitiveMesh kind) { return uint32_t(kind) + 1; }
    static uint32_t Add(MeshGeometry geometry);
    static void Replace(uint32_t id, MeshGeometry geometry);
    static void Remove(uint32_t id);  // primitives stay
    // Null for an id that was never added or was removed.
    static const MeshGeometry* Get(uint32_t id);
    static uint32_t Revision(uint32_t id);
    // Moves on whenever a mesh is removed, so caches know when to sweep.
    static uint32_t RemovalCount();
    static uint32_t Capacity();  // ids are below this

private:
    struct Slot {
        MeshGeometry geometry;
        uint32_t revision = 0;
        bool used = false;
    };
    static std::vector<Slot>& Slots();
};

}  // namespace engine
