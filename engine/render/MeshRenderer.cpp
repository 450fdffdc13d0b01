/*
 * Hands the mesh name to Fields, then the base class's fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Reflect.h"

namespace engine {

void MeshRenderer::Reflect(Fields& f) {
    f("mesh", mesh);
    Renderer::Reflect(f);
}

}  // namespace engine
