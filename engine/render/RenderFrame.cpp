/*
 * Empties the lists and resets counts and flags before the next gather, while size, time, views,
 * light and fog keep their last values.
 */
#include "engine/render/RenderFrame.h"

namespace engine {

void RenderFrame::Clear() {
    hasCamera = false;
    drawSky = false;
    shadow.enabled = false;
    pointLightCount = 0;
    hasOverlay = false;
    meshes.clear();
    batches.clear();
    lines.clear();
    billboards.clear();
    additiveBillboards = 0;
    passCount = 0;
    overlayMeshes.clear();
    overlayBatches.clear();
    uiVertices.clear();
    uiBatches.clear();
    uiItems = uiGlyphs = 0;
}

}  // namespace engine
