/*
 * Hands the preset name and its overrides to Fields; they take effect when ParticleSimulator
 * emits.
 */
#include "engine/render/ParticleLook.h"

#include "engine/assets/Reflect.h"

namespace engine {

void ParticleLook::Reflect(Fields& f) {
    f("preset", preset);
    f("count", count);
    f("lifetime", lifetime);
    f("speed", speed);
    f("size", size);
    f("scale", scale);
}

}  // namespace engine
