/*
 * Reflects a mesh renderer's fields and measures the world box around a group of solid primitives.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Core.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

void MeshRenderer::Reflect(Fields& f) {
    f("mesh", mesh);
    Renderer::Reflect(f);
}

SolidBox SolidBounds(std::span<MeshRenderer* const> renderers) {
    SolidBox b;
    for (MeshRenderer* r : renderers) {
        PrimitiveMesh kind;
        // Only the first material's alpha decides whether a part counts as solid.
        if (r->materials.empty() || r->materials.front().color.a < 0.5f || !ParsePrimitiveMesh(r->mesh, kind)) continue;
        const MeshGeometry* g = MeshLibrary::Get(MeshLibrary::Primitive(kind));
        if (!g) continue;
        const Transform& t = r->gameObject()->transform();
        // The bits of c pick the corner: 5 takes max x, min y, max z. All eight are transformed
        // because, under rotation, any of them may end up outermost.
        for (int c = 0; c < 8; ++c) {
            const Vec3 p =
                t.TransformPoint({(c & 1) ? g->boundsMax.x : g->boundsMin.x, (c & 2) ? g->boundsMax.y : g->boundsMin.y,
                                  (c & 4) ? g->boundsMax.z : g->boundsMin.z});
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    return b;
}

}  // namespace engine
