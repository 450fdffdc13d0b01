#pragma once
// Registers the renderer's own components for content files ("TerrainRenderer",
// "ParticleLook"). Idempotent.

namespace engine {

void RegisterRenderClasses();

}  // namespace engine
