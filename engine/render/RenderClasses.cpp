/*
 * Binds content-file class names to the two render component types, so that ClassRegistry knows
 * them by name.
 */
#include "engine/render/RenderClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/TerrainRenderer.h"

namespace engine {

void RegisterRenderClasses() {
    ClassRegistry::Register<TerrainRenderer>("TerrainRenderer");
    ClassRegistry::Register<ParticleLook>("ParticleLook");
}

}  // namespace engine
