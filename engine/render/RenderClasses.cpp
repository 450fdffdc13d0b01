/*
 * Registers three render types with the class registry, each under a string equal to its class
 * name, which lookups depend on.
 */
#include "engine/render/RenderClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/ParticlePreset.h"
#include "engine/render/TerrainRenderer.h"

namespace engine {

void RegisterRenderClasses() {
    ClassRegistry::Register<TerrainRenderer>("TerrainRenderer");
    ClassRegistry::Register<ParticleLook>("ParticleLook");
    ClassRegistry::Register<ParticlePreset>("ParticlePreset");
}

}  // namespace engine
