#pragma once
// One frame as the backends see it: plain data gathered from the scene by RenderSystem, already
// batched, so a null backend counts exactly the draw calls a GPU backend makes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

using Mat4 = glm::mat4;

enum class Shading : uint8_t { Lit, LitEmissive, Unlit };
enum class BillboardBlend : uint8_t { Additive, Alpha };

struct MeshDraw {
    Mat4 model{1.f};
    Vec4 color{1.f};
    float heat = 0.f;  // 0 cold .. 1 hottest, what the thermal view shows
    uint32_t mesh = 0;  // MeshLibrary id
    Shading shading = Shading::Lit;
};

// Consecutive draws of one mesh, drawn instanced in one call (a transparent batch holds one
// draw, as they are sorted back to front).
struct DrawBatch {
    uint32_t mesh = 0;
    uint32_t first = 0, count = 0;
    bool transparent = false;
};

struct LineDraw {
    Vec3 start{0.f}, end{0.f};
    float startWidth = 0.1f, endWidth = 0.1f;
    Vec4 startColor{1.f}, endColor{1.f};
    float heat = 1.f;
};

struct BillboardDraw {
    Vec3 position{0.f};
    float size = 1.f;
    Vec4 color{1.f};
    float heat = 0.f;
    float rotation = 0.f;  // radians about the view axis
    BillboardBlend blend = BillboardBlend::Additive;
};

struct ViewSetup {
    Mat4 view{1.f};        // world to GL eye space (looking down -Z)
    Mat4 projection{1.f};
    Vec3 position{0.f}, forward{0.f, 0.f, 1.f}, up{0.f, 1.f, 0.f}, right{1.f, 0.f, 0.f};
    float fieldOfView = 60.f, nearClip = 0.3f, farClip = 1000.f;
    Color background{0.45f, 0.55f, 0.65f, 1.f};
    bool clearColor = true;
};

struct LightSetup {
    Vec3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels
    Color color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 1.f;
    Color ambient{0.38f, 0.42f, 0.48f, 1.f};
};

enum class ScreenPassKind : uint8_t { NightVision, GrayScale, Custom, Glitch };

struct ScreenPass {
    ScreenPassKind kind = ScreenPassKind::NightVision;
    bool mask = true;  // night vision: circular scope; gray scale: rectangular frame
    // Gray scale's frame: min and max corners as fractions of the screen (bottom-left origin).
    Vec4 frame{0.08f, 0.1f, 0.92f, 0.9f};
    float strength = 1.f;
    Color color{1.f, 1.f, 1.f, 1.f};  // custom material's colour
    std::string shader;               // custom material's shader
};

// A UI vertex: pixels (screen items, z unused) or world units, colour, and the texture
// coordinate: normalised in the sprite atlas, or glyph-atlas pixels when `glyph` is 1.
struct UiVertex {
    float x, y, z;
    float u, v;
    float glyph;
    uint32_t rgba;  // R in the low byte
};

// Consecutive UI triangles drawn in one call. Both atlases are bound together (the vertex
// says which one it samples), so a batch ends only where the space changes.
struct UiBatch {
    uint32_t first = 0, count = 0;  // vertices
    bool world = false;             // drawn in the 3-D pass, depth tested
};

class GlyphAtlas;

struct RenderFrame {
    int width = 1280, height = 720;
    float time = 0.f;  // unscaled seconds: noise and glitches keep moving while paused
    int frame = 0;

    bool hasCamera = false;
    ViewSetup view;
    LightSetup light;
    Color fogColor{0.62f, 0.68f, 0.74f, 1.f};
    float fogDensity = 0.0025f;

    std::vector<MeshDraw> meshes;
    std::vector<DrawBatch> batches;
    std::vector<LineDraw> lines;
    // Alpha-blended ones back to front, then the additive ones (glowing over smoke).
    std::vector<BillboardDraw> billboards;
    int additiveBillboards = 0;  // the last ones

    // At most this many pixels for the 3-D view and its screen passes (0: the screen's own):
    // a larger screen gets them scaled up, with the screen UI drawn sharp over them.
    int scenePixelBudget = 0;

    // Applied in order after the scene; the last one (or a plain copy) writes the screen.
    std::array<ScreenPass, 6> passes;
    int passCount = 0;

    // Drawn over the processed image by the second camera (its own depth, no effects).
    bool hasOverlay = false;
    ViewSetup overlayView;
    std::vector<MeshDraw> overlayMeshes;
    std::vector<DrawBatch> overlayBatches;

    // The UI: world batches (health bars, labels) in the 3-D pass, then screen batches over
    // everything else. Glyph texture coordinates point into `glyphAtlas`, whose dirty part the
    // backend uploads.
    std::vector<UiVertex> uiVertices;
    std::vector<UiBatch> uiBatches;
    GlyphAtlas* glyphAtlas = nullptr;
    int uiItems = 0, uiGlyphs = 0;

    // Keeps capacity: a steady scene allocates nothing frame to frame.
    void Clear();
};

struct RenderStats {
    int frames = 0;
    int drawCalls = 0;
    int batches = 0;
    int meshInstances = 0;
    int triangles = 0;
    int lines = 0;
    int billboards = 0;
    int screenPasses = 0;
    int screenDraws = 0;  // full-screen draws the backend made for them (passes drawn together count once)
    int uiItems = 0;      // rects and texts drawn
    int uiGlyphs = 0;
    int uiTriangles = 0;
    float gatherMs = 0.f;  // collecting the scene on the CPU
    float submitMs = 0.f;  // the backend's work for the frame
    float frameMs = 0.f;   // wall time since the previous frame began (0 for the first)
};

}  // namespace engine
