/*
 * Replaces the first entry of the material list, leaving later ones untouched, and serialises the
 * list.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/Reflect.h"

namespace engine {

void Renderer::SetMaterial(const Material& m) {
    if (materials.empty())
        materials.push_back(m);
    else
        materials.front() = m;
}

void Renderer::Reflect(Fields& f) {
    f("materials", materials);
}

}  // namespace engine
