/*
 * Works out what a frame would cost to draw, using the frame's lists and the mesh library alone.
 * Render tallies the frame, then remembers its passes and adds its draw calls to the running
 * total. Several counters are added to, not set, so the caller must hand in cleared stats or
 * earlier draws are counted again.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/MeshLibrary.h"

namespace engine {

void CountFrame(const RenderFrame& frame, RenderStats& stats) {
    auto countBatches = [&](const std::vector<DrawBatch>& batches) {
        for (const DrawBatch& b : batches) {
            const MeshGeometry* g = MeshLibrary::Get(b.mesh);
            // A batch is one draw however many instances it has: ten boxes of 12 triangles add one
            // draw call and 120 triangles.
            if (!g || g->indices.empty() || b.count == 0) continue;
            ++stats.drawCalls;
            ++stats.batches;
            stats.meshInstances += int(b.count);
            stats.triangles += int(g->TriangleCount() * b.count);
        }
    };
    if (frame.hasCamera) {
        countBatches(frame.batches);
        Vec4 inside;
        if (PlainGroundOutside(frame, inside))
            for (const DrawBatch& b : frame.batches) {
                const MeshGeometry* g = MeshLibrary::Get(b.mesh);
                const bool drawn = b.count > 0 && g && !g->indices.empty();
                // These batches were already counted once above; this adds their second draw, for
                // small enough surface meshes only.
                if (drawn && b.surface && g->TriangleCount() <= kPlainOutsideMaxTriangles)
                    ++stats.drawCalls;  // the plain draw outside the frame
            }
        // Casters cost draws only on frames that redraw the shadow map.
        if (frame.shadow.enabled && frame.shadow.redraw)
            for (const DrawBatch& b : frame.batches)
                if (b.castsShadow && b.count > 0 && MeshLibrary::Get(b.mesh)) {
                    ++stats.drawCalls;
                    ++stats.shadowDraws;
                }
        if (frame.drawSky) ++stats.drawCalls;
        stats.lines = int(frame.lines.size());
        stats.billboards = int(frame.billboards.size());
        if (!frame.lines.empty() || !frame.billboards.empty()) ++stats.drawCalls;  // lines and billboards: one draw
    }
    // Every pass is one full-screen triangle; without any, the scene image goes out by a blit.
    stats.screenPasses = frame.passCount;
    stats.screenDraws = frame.passCount;
    stats.drawCalls += frame.passCount;
    if (frame.hasOverlay) countBatches(frame.overlayBatches);
    // World UI shares the scene camera; screen UI is drawn with or without one.
    for (const UiBatch& b : frame.uiBatches) {
        // Empty batches cost nothing, and world UI can't be placed without a camera.
        if (b.count == 0 || (b.world && !frame.hasCamera)) continue;
        ++stats.drawCalls;
        stats.uiTriangles += int(b.count / 3);
    }
    stats.uiItems = frame.uiItems;
    stats.uiGlyphs = frame.uiGlyphs;
}

void NullRenderBackend::Render(const RenderFrame& frame, RenderStats& stats) {
    CountFrame(frame, stats);
    passCount_ = frame.passCount;
    // `passes_` has room for six kinds, so passCount must not exceed that.
    for (int i = 0; i < frame.passCount; ++i) passes_[size_t(i)] = frame.passes[size_t(i)].kind;
    ++frames_;
    totalDrawCalls_ += stats.drawCalls;
    last_ = stats;
}

bool NullRenderBackend::ReadPixels(std::vector<uint8_t>&, int&, int&) {
    // There is no image to read; the arguments are left as they were.
    return false;
}

bool NullRenderBackend::HasScreenShader(std::string_view name) const {
    return IsBuiltInScreenShader(name);
}

}  // namespace engine
