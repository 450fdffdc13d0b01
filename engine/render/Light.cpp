/*
 * Hands the light's colour and intensity to Fields by name.
 */
#include "engine/render/Light.h"

#include "engine/assets/Reflect.h"

namespace engine {

void Light::Reflect(Fields& f) {
    f("color", color);
    f("intensity", intensity);
}

}  // namespace engine
