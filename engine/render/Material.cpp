/*
 * Hands name, shader, colour and heat to Fields, each by name.
 */
#include "engine/render/Material.h"

#include "engine/assets/Reflect.h"

namespace engine {

void Material::Reflect(Fields& f) {
    f("name", name);
    f("shader", shader);
    f("color", color);
    f("heat", heat);
}

}  // namespace engine
