/*
 * Draws a RenderFrame with OpenGL 3.3 or ES 3.0. The 3-D view goes into an off-screen target with
 * a colour and a heat texture, screen passes or a copy bring it to the window, and the overlay and
 * the screen UI are drawn on top. Meshes are copied to the GPU on first use, by id and revision,
 * while instances, lines and UI vertices go through streamed buffers. The drawing steps share GL
 * state and put back what they change, such as culling and depth writes, so a new step must do the
 * same. A GL context must be current from Init to destruction.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/text/GlyphAtlas.h"

namespace engine::gl {
namespace {

// One struct serves shaders with different uniforms: a location the shader lacks stays -1, and
// glUniform calls ignore -1. DrawPasses also reads `vignette` >= 0 as a sign that the program can
// apply a vignette itself.
struct Program {
    GLuint id = 0;
    GLint viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1, eye = -1, fogColor = -1, fogDensity = -1,
          image = -1, heat = -1, resolution = -1, time = -1, strength = -1, mask = -1, frame = -1, tint = -1,
          glyphSize = -1, sprites = -1, glyphs = -1, icons = -1, glitchStrength = -1, vignette = -1, vignetteTint = -1,
          shadowMatrix = -1, shadowOffset = -1, shadowMap = -1, shadowOn = -1, detail = -1, pointPosition = -1,
          pointColor = -1, pointCount = -1, inverseViewProjection = -1, skyColor = -1;
};

// The GPU copy of one library mesh. A zero `vao` means nothing is built, and `revision` is the
// library revision the buffers were filled from, so a mismatch tells that they are stale.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t revision = 0;
};

// A default Target is all zeros, and framebuffer 0 is the window, which DrawPasses uses for its
// last draw. `heat` stays 0 for targets without a second attachment.
struct Target {
    GLuint fbo = 0, color = 0, heat = 0;
};

// Per instance: model matrix, colour, (heat, unlit, emissive, surface).
constexpr int kInstanceFloats = 24;
// Per dynamic vertex: position, colour, (u, v, heat), a line's texture (u, v) and (offset, which).
constexpr int kDynamicFloats = 15;
// The sun's shadow map, square: the texel size the render system's fit assumes.
constexpr int kShadowMapSize = 512;

// Returns 0 and puts the driver's log, cut to the buffer's size, in `error` when compiling fails.
// On success the caller owns the shader and has to delete it.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compiles and links one program, then looks up its uniforms by name. On failure it returns false
// with the log in `error` and leaves `p.id` at 0, which Combined and Release read as "no program".
bool Link(Program& p, const char* vertex, const char* fragment, bool gles, std::string& error,
          std::string_view defines = {}) {
    // The defines go to the fragment shader alone, so the scene variants share one vertex source.
    // DrawMeshes counts on that when it draws the same ground with two variants and expects equal
    // depths.
    GLuint vs = Compile(GL_VERTEX_SHADER, WithHeader(vertex, gles), error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithHeader(fragment, gles, defines), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // Deleting only flags the shaders while they are attached: they go away with the program, so
    // no later code has to keep their names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProjection = at("uViewProjection");
    p.toLight = at("uToLight");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.eye = at("uEye");
    p.fogColor = at("uFogColor");
    p.fogDensity = at("uFogDensity");
    p.image = at("uImage");
    p.heat = at("uHeat");
    p.resolution = at("uResolution");
    p.time = at("uTime");
    p.strength = at("uStrength");
    p.mask = at("uMask");
    p.frame = at("uFrame");
    p.tint = at("uTint");
    p.glitchStrength = at("uGlitchStrength");
    p.vignette = at("uVignette");
    p.vignetteTint = at("uVignetteTint");
    p.glyphSize = at("uGlyphSize");
    p.sprites = at("uSprites");
    p.glyphs = at("uGlyphs");
    p.icons = at("uIcons");
    p.shadowMatrix = at("uShadowMatrix");
    p.shadowOffset = at("uShadowOffset");
    p.shadowMap = at("uShadowMap");
    p.shadowOn = at("uShadowOn");
    p.detail = at("uDetail");
    p.pointPosition = at("uPointPosition");
    p.pointColor = at("uPointColor");
    p.pointCount = at("uPointCount");
    p.inverseViewProjection = at("uInverseViewProjection");
    p.skyColor = at("uSkyColor");
    return true;
}

// Allocates storage with undefined content for 8-bit channels, read with linear filtering and
// clamped at the edges. The texture stays bound on the active unit, and Init relies on that to
// upload the sprite pixels right after.
GLuint MakeTexture(GLint internalFormat, GLenum format, int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// The ground's detail texture, made from integer hashes (every run draws the same ground) as
// repeating value noise: red grain of three sizes, green the green ground's share, blue medium
// patches.
constexpr int kDetailSize = 256;

// Smoothed random values, 0 to 1, from a lattice of `period` cells across the texture. Lattice
// indices wrap at `period`, so the picture tiles: with period 16 a cell is 16 texels, x = 255 lies
// in cell 15, and its right neighbour 16 wraps to 0, the column x = 0 starts from.
float LatticeNoise(int x, int y, int period, uint32_t seed) {
    auto hash = [&](int i, int j) {
        // Unsigned arithmetic wraps at 32 bits, so the same corner and seed give the same value on
        // any machine. The double modulo also brings negative indices into 0..period-1.
        uint32_t h = uint32_t((i % period + period) % period) * 374761393u +
                     uint32_t((j % period + period) % period) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xffffu) / 65535.f;
    };
    const float cell = float(kDetailSize) / float(period);
    const float fx = float(x) / cell, fy = float(y) / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - float(ix), ty = fy - float(iy);
    // The smoothstep curve flattens the blend at the cell's edges (0 gives 0, 0.5 gives 0.5, 1
    // gives 1), which hides the lattice lines that a straight blend would show.
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    const float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
    // Blends the two lower corners along x, then the two upper ones, then the results along y.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each mix has weights that add up to 1, so the channels stay within 0..1 and fit a byte. Each
// noise call has a seed of its own: with a shared seed, mixes using the same period would repeat
// one pattern.
std::vector<uint8_t> DetailPixels() {
    std::vector<uint8_t> rgba(size_t(kDetailSize) * kDetailSize * 4);
    for (int y = 0; y < kDetailSize; ++y)
        for (int x = 0; x < kDetailSize; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kDetailSize + size_t(x)) * 4];
            const float grain =
                0.3f * LatticeNoise(x, y, 16, 1) + 0.4f * LatticeNoise(x, y, 64, 2) + 0.3f * LatticeNoise(x, y, 128, 3);
            const float medium = 0.7f * LatticeNoise(x, y, 16, 4) + 0.3f * LatticeNoise(x, y, 32, 5);
            const float large = 0.7f * LatticeNoise(x, y, 4, 6) + 0.3f * LatticeNoise(x, y, 8, 7);
            // Green where the patches pass their threshold, worked out here rather than per pixel.
            const float t = std::clamp((0.4f * medium + 0.6f * large - 0.4f) / 0.24f, 0.f, 1.f);
            // A mix of 0.4 or less gives no green and 0.64 or more gives full green. Halfway, 0.52
            // gives t = 0.5 and a share of 0.5, so the patches have soft edges.
            const float green = t * t * (3.f - 2.f * t);
            p[0] = uint8_t(std::lround(255.f * grain));
            p[1] = uint8_t(std::lround(255.f * green));
            p[2] = uint8_t(std::lround(255.f * medium));
            p[3] = 255;
        }
    return rgba;
}

// Owns the GL objects it names, released in the destructor. The public calls, like destruction,
// must run with the context of Init current, HasScreenShader aside, which only looks in a map.
class GlRenderBackend final : public RenderBackend {
public:
    ~GlRenderBackend() override { Release(); }

    bool Init(std::string& error);
    std::string_view Name() const override { return "gl"; }
    void Render(const RenderFrame& frame, RenderStats& stats) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool HasScreenShader(std::string_view name) const override {
        return screenPrograms_.find(name) != screenPrograms_.end();
    }

private:
    void Release();
    void ReleaseTargets();
    // Targets at the screen's size, or smaller to stay within `budget` pixels (0: no limit).
    void EnsureTargets(int screenW, int screenH, int budget);
    // Null when there is nothing to draw. The pointer leads into `meshes_`, which a later call
    // with a larger id may reallocate, so use it before asking for the next mesh.
    const GpuMesh* Mesh(uint32_t id);
    void SweepMeshes();
    // There is one instance buffer and it holds one draw list at a time. Batches index into the
    // list uploaded last, so an upload must come before the draws that read it and after those of
    // the list before.
    void UploadInstances(const std::vector<MeshDraw>& draws);
    // The opaque batches of the main view into the sun's shadow map (its own texture unit 4).
    void DrawShadow(const RenderFrame& frame);
    // `world`: the main view, with the sun's shadow, point lights and the sky between the opaque
    // and the transparent batches; otherwise the overlay, lit by the sun alone.
    void DrawMeshes(const std::vector<MeshDraw>& draws, const std::vector<DrawBatch>& batches, const ViewSetup& view,
                    const RenderFrame& frame, bool world);
    void DrawSky(const RenderFrame& frame);
    void DrawDynamic(const RenderFrame& frame);
    // Returns the framebuffer holding the result: 0 when the last pass wrote the screen.
    // Draws the screen passes, the last one into the window; returns the framebuffer that holds
    // the image (0, the window, once a pass ran).
    GLuint DrawPasses(const RenderFrame& frame);
    // One full-screen draw: its program, the pass it draws, and the passes folded into it.
    struct ScreenDraw {
        const Program* program = nullptr;
        const ScreenPass* look = nullptr;
        const ScreenPass* glitch = nullptr;
        const ScreenPass* vignette = nullptr;
    };
    // Filled anew by DrawPasses. A draw takes up at least one pass, so an array as long as
    // RenderFrame::passes has room for the plan.
    std::array<ScreenDraw, std::tuple_size_v<decltype(RenderFrame::passes)>> screenPlan_{};
    const Program* copy_ = nullptr;  // Screen/Copy
    // The screen material a vision or glitch pass applies as it writes, instead of a pass of its own.
    const Program* vignette_ = nullptr;
    // A custom pass's program (the copy for a material that does not exist).
    const Program* ScreenProgram(int shader) const {
        return shader >= 0 && size_t(shader) < screenProgramById_.size() ? screenProgramById_[size_t(shader)] : copy_;
    }
    void SetPassUniforms(const Program& p, const RenderFrame& frame, const ScreenPass& pass);
    void UploadUi(const RenderFrame& frame);
    void DrawUi(const RenderFrame& frame, bool world);

    bool gles_ = false;
    Program dynamic_, nightVision_, grayScale_, glitch_, ui_, shadow_, sky_;
    // The scene shader's variants: 1 = with the ground's surface detail, 2 = with point lights,
    // 4 = the ground without its detail and shadow (with 1; see PlainGroundOutside).
    std::array<Program, 8> scene_;
    GLuint shadowFbo_ = 0, shadowMap_ = 0, detailTexture_ = 0;
    // A glitch over a vision mode in one pass; linked when first needed. `comboFailed_`: the
    // driver refused them, the two passes run apart.
    Program nightVisionGlitch_, grayScaleGlitch_;
    // One refusal turns off both combined programs for good, so a failing link is not tried again
    // on later frames.
    bool comboFailed_ = false;
    int screenDraws_ = 0;
    const Program* Combined(ScreenPassKind vision);
    // A map keeps its nodes in place, which matters because `copy_`, `vignette_` and
    // `screenProgramById_` point at the programs inside. The transparent comparison lets a
    // string_view be looked up without building a string.
    std::map<std::string, Program, std::less<>> screenPrograms_;
    // The same programs by screen shader id (ScreenShaderId), for the frame's passes.
    std::vector<const Program*> screenProgramById_;
    std::vector<GpuMesh> meshes_;  // by MeshLibrary id
    // The library's removal count at the last sweep; SweepMeshes walks the meshes only when the
    // count has moved on.
    uint32_t seenRemovals_ = 0;

    GLuint instanceVbo_ = 0;
    // Like the other two capacities, it only grows, at least doubling when it does, so a slowly
    // growing scene does not change the buffer's size each frame.
    size_t instanceCapacity_ = 0;  // bytes
    std::vector<float> instanceData_;
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0;
    size_t dynamicCapacity_ = 0;
    std::vector<float> dynamicData_;
    // Full-screen triangles read no vertex attributes, but a core profile refuses to draw without
    // a vertex array bound.
    GLuint emptyVao_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    size_t uiCapacity_ = 0;
    GLuint spriteTexture_ = 0, glyphTexture_ = 0;
    GLuint iconTexture_ = 0;                  // IconAtlas; 1 x 1 clear until something is drawn
    uint32_t iconRevision_ = ~0u;             // of the pixels iconTexture_ holds
    const GlyphAtlas* glyphAtlas_ = nullptr;  // the one glyphTexture_ holds
    int glyphWidth_ = 0, glyphHeight_ = 0;

    int width_ = 0, height_ = 0;              // of the targets: the 3-D view and its passes
    int screenWidth_ = 0, screenHeight_ = 0;  // of the window's framebuffer
    GLuint depth_ = 0;
    // Passes read one target and write the other by turns, since a texture cannot be sampled while
    // it is being drawn into. Only the scene target has heat and depth.
    Target sceneTarget_, ping_[2];
    GLuint lastOutput_ = 0;  // framebuffer holding the last finished image
    bool hasFrame_ = false;
};

// Builds what does not depend on the window's size; EnsureTargets makes the rest. It returns at
// the first failure with `error` set, and what was made until then is freed by the destructor.
bool GlRenderBackend::Init(std::string& error) {
    gles_ = !epoxy_is_desktop_gl();
    // The version comes as major times ten plus minor, so 33 is 3.3 and 30 is 3.0.
    const int version = epoxy_gl_version();
    if ((!gles_ && version < 33) || (gles_ && version < 30)) {
        error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) + (gles_ ? " ES" : "") +
                " is too old (3.3 core or ES 3.0 needed)";
        return false;
    }
    struct Build {
        Program* p;
        const char* vs;
        const char* fs;
        const char* what;
    };
    for (const Build& b :
         {Build{&shadow_, kShadowVertex, kShadowFragment, "shadow"}, Build{&sky_, kSkyVertex, kSkyFragment, "sky"},
          Build{&dynamic_, kDynamicVertex, kDynamicFragment, "lines"},
          Build{&nightVision_, kScreenVertex, kNightVisionFragment, "night vision"},
          Build{&grayScale_, kScreenVertex, kGrayScaleFragment, "gray scale"},
          Build{&glitch_, kScreenVertex, kGlitchFragment, "glitch"}, Build{&ui_, kUiVertex, kUiFragment, "ui"}}) {
        if (!Link(*b.p, b.vs, b.fs, gles_, error)) {
            error = std::string("shader '") + b.what + "': " + error;
            return false;
        }
    }
    // The index is the set of variant bits, as DrawMeshes' `use` builds it. Six of the eight are
    // linked: 4 and 6 ask for plain without the ground's surface and keep id 0, so they must not
    // be drawn with.
    for (int v = 0; v < int(scene_.size()); ++v) {
        if ((v & 4) && !(v & 1)) continue;  // only the ground has a plain form
        std::string defines = v & 1 ? "#define SURFACE\n" : "";
        if (v & 2) defines += "#define POINT_LIGHTS\n";
        if (v & 4) defines += "#define PLAIN\n";
        if (!Link(scene_[size_t(v)], kSceneVertex, kSceneFragment, gles_, error, defines)) {
            error = "shader 'scene' (" + std::to_string(v) + "): " + error;
            return false;
        }
    }
    for (std::string_view name : BuiltInScreenShaders()) {
        Program p;
        if (!Link(p, kScreenVertex, ScreenMaterialFragment(name), gles_, error)) {
            error = "screen material '" + std::string(name) + "': " + error;
            return false;
        }
        screenPrograms_.emplace(std::string(name), p);
    }
    // A second pass over the same list, so that a program's place in the vector is its place in
    // BuiltInScreenShaders. The map is sorted by name and could not give that order.
    for (std::string_view name : BuiltInScreenShaders())
        screenProgramById_.push_back(&screenPrograms_.find(name)->second);
    // Both names have to be in the built-in list, as the found entries are dereferenced directly.
    copy_ = &screenPrograms_.find("Screen/Copy")->second;
    vignette_ = &screenPrograms_.find("Screen/Vignette")->second;

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glBindVertexArray(dynamicVao_);
    // glVertexAttribPointer stores the buffer bound at that moment in the vertex array. Later
    // frames can therefore refill the buffer under the same name without setting the attributes
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    // 15 floats make a stride of 60 bytes. The attributes start at bytes 0, 12, 28, 40 and 48, and
    // must follow the order in which DrawDynamic's `vertex` writes its values.
    const GLsizei stride = kDynamicFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12 * sizeof(float)));
    glBindVertexArray(0);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    constexpr GLsizei uiStride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    // Three floats are read from `u` on: u, v and the page that tells which atlas the vertex
    // samples. They have to stay next to each other in UiVertex.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // The batcher packs red into the low byte, so on a little-endian machine the bytes read r, g,
    // b, a. Normalising turns 255 into 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
    // One-byte pixels are packed without gaps between rows. With the default alignment of 4, an
    // image whose width is not a multiple of four would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    spriteTexture_ = MakeTexture(GL_R8, GL_RED, SpriteAtlas::kSize, SpriteAtlas::kSize);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, SpriteAtlas::kSize, SpriteAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                    SpriteAtlas::Get().pixels());
    // Only the name is made here. UploadUi gives the texture its storage and filters once a frame
    // brings a glyph atlas and its size is known.
    glGenTextures(1, &glyphTexture_);
    iconTexture_ = MakeTexture(GL_RGBA8, GL_RGBA, 1, 1);

    // Depth compared in the lookup, filtered: each tap is a soft 2 x 2 test.
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // 16 bits: ample for its depth range, and half the memory every lit pixel reads from.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // The lookup compares the given depth with the stored one and passes where it is not farther,
    // that is where nothing nearer to the sun was drawn. Linear filtering then mixes these
    // results, not the depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenTextures(1, &detailTexture_);
    glBindTexture(GL_TEXTURE_2D, detailTexture_);
    const std::vector<uint8_t> detail = DetailPixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDetailSize, kDetailSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, detail.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Reads the single nearest mip level with bilinear filtering, which costs fewer reads than
    // blending two levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating shows no seam because LatticeNoise wraps its lattice at the texture's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer has depth and no colour, so drawing and reading of colour are switched off
    // for it. The list form is used because ES 3.0 has no glDrawBuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // GL keeps an error until it is read, so this reports one from any call above, and also one
    // left unread from before Init.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// Also runs after an Init that stopped halfway: the GL delete calls ignore the name 0. Most names
// are not set back to 0 here, so it suits the destructor, its one caller, and not a reset followed
// by more drawing.
void GlRenderBackend::Release() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes_.clear();
    ReleaseTargets();
    for (Program& p : scene_)
        if (p.id) glDeleteProgram(p.id);
    for (Program* p : {&dynamic_, &nightVision_, &grayScale_, &glitch_, &ui_, &nightVisionGlitch_, &grayScaleGlitch_,
                       &shadow_, &sky_})
        if (p->id) glDeleteProgram(p->id);
    for (auto& [name, p] : screenPrograms_) glDeleteProgram(p.id);
    // The lookups below point into this map, so they are emptied along with it.
    screenPrograms_.clear();
    screenProgramById_.clear();
    copy_ = vignette_ = nullptr;
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &dynamicVbo_);
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteTextures(1, &spriteTexture_);
    glDeleteTextures(1, &glyphTexture_);
    glDeleteTextures(1, &iconTexture_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteTextures(1, &detailTexture_);
}

// Zeroing the names and the size lets EnsureTargets start afresh: with a size of 0 x 0 its early
// return does not match a real one.
void GlRenderBackend::ReleaseTargets() {
    for (Target* t : {&sceneTarget_, &ping_[0], &ping_[1]}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->color);
        glDeleteTextures(1, &t->heat);
        *t = {};
    }
    glDeleteRenderbuffers(1, &depth_);
    depth_ = 0;
    width_ = height_ = 0;
}

// Runs each frame but rebuilds only when the scene's size changes. Over budget, both sides shrink
// by the root of the ratio, which keeps the shape: 1920 x 1080 with a budget of 518400 gives k =
// 0.5 and 960 x 540. Rounding down stays within the budget, and a side never drops below 1.
void GlRenderBackend::EnsureTargets(int screenW, int screenH, int budget) {
    int w = screenW, h = screenH;
    // Multiplied as doubles, because the product of two large int sides could overflow.
    if (budget > 0 && double(w) * double(h) > double(budget)) {
        const double k = std::sqrt(double(budget) / (double(w) * double(h)));
        w = std::max(1, int(double(w) * k));
        h = std::max(1, int(double(h) * k));
    }
    // Stored before the early return: under a budget the window can change its size while the
    // scaled targets keep theirs, and the last pass and ReadPixels need the window's.
    screenWidth_ = screenW;
    screenHeight_ = screenH;
    if (w == width_ && h == height_) return;
    ReleaseTargets();
    width_ = w;
    height_ = h;
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    // Builds one framebuffer at the size worked out above and leaves it bound. An incomplete one
    // is only logged, and the frame goes on.
    auto make = [&](Target& t, bool heat, bool depth) {
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        t.color = MakeTexture(GL_RGBA8, GL_RGBA, w, h);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        if (heat) {
            t.heat = MakeTexture(GL_R8, GL_RED, w, h);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, t.heat, 0);
            // A new framebuffer writes colour attachment 0 alone, so the heat output has to be
            // switched on. The setting belongs to the framebuffer and is needed once.
            const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
            glDrawBuffers(2, buffers);
        }
        if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Render target {} x {} is incomplete", w, h);
    };
    make(sceneTarget_, true, true);
    // The passes run with the depth test off, so these two need no depth buffer.
    make(ping_[0], false, false);
    make(ping_[1], false, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Finds or refreshes the GPU copy of a library mesh. The first use creates the buffers, and a
// changed revision refills the same ones, so the vertex array stays valid for a mesh that is
// replaced often.
const GpuMesh* GlRenderBackend::Mesh(uint32_t id) {
    const MeshGeometry* g = MeshLibrary::Get(id);
    if (!g || g->indices.empty()) return nullptr;
    if (id >= meshes_.size()) meshes_.resize(id + 1);
    GpuMesh& m = meshes_[id];
    const uint32_t revision = MeshLibrary::Revision(id);
    if (m.vao && m.revision == revision) return &m;
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g->vertices.size() * sizeof(MeshVertex)), g->vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer's binding is part of the vertex array, so this has to happen while `m.vao`
    // is bound; drawing later needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g->indices.size() * sizeof(uint32_t)), g->indices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Six per-instance attributes: 3 to 6 hold the model matrix's columns, 7 the colour, 8 the
    // heat and shading values. A divisor of 1 advances them once per instance. Their pointers are
    // left to BindInstances, since they depend on the batch.
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that a later index buffer binding does not end up in this mesh's vertex array.
    glBindVertexArray(0);
    m.indexCount = GLsizei(g->indices.size());
    m.revision = revision;
    return &m;
}

// Frees copies whose library mesh is gone, or whose id now carries another revision. Mesh builds
// the latter again if they are drawn. It runs before the frame's first draw, so no pointer from
// Mesh is in use.
void GlRenderBackend::SweepMeshes() {
    if (MeshLibrary::RemovalCount() == seenRemovals_) return;
    seenRemovals_ = MeshLibrary::RemovalCount();
    for (uint32_t id = 0; id < meshes_.size(); ++id) {
        GpuMesh& m = meshes_[id];
        if (m.vao && (!MeshLibrary::Get(id) || MeshLibrary::Revision(id) != m.revision)) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
            m = {};
        }
    }
}

// Writes one 96-byte record per draw, in the list's order, because a batch names its instances by
// their place in that list.
void GlRenderBackend::UploadInstances(const std::vector<MeshDraw>& draws) {
    instanceData_.resize(draws.size() * kInstanceFloats);
    float* out = instanceData_.data();
    for (const MeshDraw& d : draws) {
        std::memcpy(out, glm::value_ptr(d.model), 16 * sizeof(float));
        std::memcpy(out + 16, glm::value_ptr(d.color), 4 * sizeof(float));
        out[20] = d.heat;
        out[21] = d.shading == Shading::Unlit ? 1.f : 0.f;
        out[22] = d.shading == Shading::LitEmissive ? 0.6f : 0.f;
        // The surface kind is sent as a number: 1 for ground, 2 for road, 0 for the rest.
        out[23] = d.shading == Shading::Ground ? 1.f : d.shading == Shading::Road ? 2.f : 0.f;
        out += kInstanceFloats;
    }
    const size_t bytes = instanceData_.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // With room for 10 draws (960 bytes) and 11 to upload (1056 bytes), the capacity becomes
    // max(1056, 1920) = 1920 bytes.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // Fresh storage under the same name: the driver need not wait for earlier draws that still
    // read the old content, such as the main view's when the overlay uploads.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instanceData_.data());
}

namespace {

// Points the bound vertex array at a batch's first instance, since neither GL 3.3 nor ES 3.0 can
// start an instanced draw at an offset. For `first` = 10 the base is 960: matrix columns at 960,
// 976, 992 and 1008, colour at 1024, the last four values at 1040.
void BindInstances(GLuint instanceVbo, const DrawBatch& b) {
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = size_t(b.first) * stride;
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 64));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 80));
}

}  // namespace

// Needs the main view's instances uploaded already, and the depth test on as Render sets it. It
// leaves its own framebuffer and viewport in place, so the caller has to set both again.
void GlRenderBackend::DrawShadow(const RenderFrame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    const float far = 1.f;
    // Cleared before the scissor is switched on: the scissor also limits clears, and the border
    // texels would miss theirs.
    glClearBufferfv(GL_DEPTH, 0, &far);
    // The border texels keep the far depth: what lies beside the map is lit (the scene shader
    // reads it without a bounds test).
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, kShadowMapSize - 2, kShadowMapSize - 2);
    glUseProgram(shadow_.id);
    glUniformMatrix4fv(shadow_.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.shadow.viewProjection));
    // Both faces (quads are one-sided), pushed back a little against acne.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number scales with the face's slope, the second adds a fixed number of the
    // smallest depth steps. Steep faces, where one texel covers a longer range of depth, are thus
    // pushed back further.
    glPolygonOffset(1.5f, 2.f);
    for (const DrawBatch& b : frame.batches) {
        if (!b.castsShadow || b.count == 0) continue;
        const GpuMesh* m = Mesh(b.mesh);
        if (!m) continue;
        glBindVertexArray(m->vao);
        BindInstances(instanceVbo_, b);
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    // The passes that follow expect culling on and the scissor off, as Render set them.
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Gives the shader the inverse of the view projection, which leads from a screen point back to a
// direction in the world. The depth test stays on, so nearer geometry already drawn hides the sky,
// while its own depth is not written.
void GlRenderBackend::DrawSky(const RenderFrame& frame) {
    const ViewSetup& view = frame.view;
    glUseProgram(sky_.id);
    const Mat4 inverse = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(sky_.eye, view.position.x, view.position.y, view.position.z);
    // The light's direction points away from the sun, hence the minus. It must not be zero, as
    // normalising would give NaN.
    const Vec3 toLight = -glm::normalize(frame.light.direction);
    glUniform3f(sky_.toLight, toLight.x, toLight.y, toLight.z);
    const LightSetup& l = frame.light;
    glUniform3f(sky_.lightColor, l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity);
    glUniform3f(sky_.fogColor, frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
    glUniform3f(sky_.skyColor, frame.skyColor.r, frame.skyColor.g, frame.skyColor.b);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Draws batches in the order given, which should put opaque ones before transparent ones. It
// serves both views: with `world` false there is no shadow, no point light, no sky, and the
// instances are uploaded here.
void GlRenderBackend::DrawMeshes(const std::vector<MeshDraw>& draws, const std::vector<DrawBatch>& batches,
                                 const ViewSetup& view, const RenderFrame& frame, bool world) {
    bool sky = world && frame.drawSky;
    // A view without batches still goes on when the sky is wanted.
    if (batches.empty() && !sky) return;
    if (!world) UploadInstances(draws);  // the main view's went up before its shadow pass

    const Mat4 viewProjection = view.projection * view.view;
    const Vec3 toLight = -glm::normalize(frame.light.direction);
    const LightSetup& l = frame.light;
    const bool shadow = world && frame.shadow.enabled;
    const int points = world ? frame.pointLightCount : 0;
    // Sized for kMaxPointLights, so the frame's count must not be higher. The overlay takes 0
    // lights and with that the variants without them.
    float position[4 * RenderFrame::kMaxPointLights], color[3 * RenderFrame::kMaxPointLights];
    for (int i = 0; i < points; ++i) {
        const PointLightSetup& p = frame.pointLights[size_t(i)];
        std::memcpy(position + 4 * i, glm::value_ptr(p.position), 3 * sizeof(float));
        // The fourth value carries the range, kept above zero so that the shader never gets a
        // range of 0.
        position[4 * i + 3] = std::max(p.range, 1e-3f);
        std::memcpy(color + 3 * i, glm::value_ptr(p.color), 3 * sizeof(float));
    }
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, detailTexture_);
    // Texture code such as UploadUi binds on whichever unit is active, so leaving unit 5 active
    // would let it replace the detail texture there.
    glActiveTexture(GL_TEXTURE0);
    // Each variant takes the frame's uniforms when first used in this call.
    unsigned ready = 0;
    int current = -1;
    // Picks the variant by its bits: ground with point lights is 1 + 2 = 3, and its plain form 7.
    // `current` spares a repeated glUseProgram, so it must go back to -1 when other code changes
    // the program.
    auto use = [&](bool surface, bool plain = false) {
        const int v = (surface ? 1 : 0) | (points > 0 ? 2 : 0) | (plain ? 4 : 0);
        if (v == current) return;
        current = v;
        const Program& p = scene_[size_t(v)];
        glUseProgram(p.id);
        // Uniform values stay with their program when another is used, so setting them once per
        // call is enough. A new call starts with no bits set, because the view or frame may
        // differ.
        if (ready & (1u << v)) return;
        ready |= 1u << v;
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(p.lightColor, l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity);
        glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        glUniform3f(p.eye, view.position.x, view.position.y, view.position.z);
        glUniform3f(p.fogColor, frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
        glUniform1f(p.fogDensity, frame.fogDensity);
        glUniform1f(p.shadowOn, shadow ? 1.f : 0.f);
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(frame.shadow.viewProjection));
        glUniform1f(p.shadowOffset, shadow ? 1.5f * frame.shadow.texel : 0.f);
        glUniform1i(p.shadowMap, 4);
        glUniform1i(p.detail, 5);
        if (points > 0) {
            glUniform4fv(p.pointPosition, points, position);
            glUniform3fv(p.pointColor, points, color);
            glUniform1i(p.pointCount, points);
        }
    };

    Vec4 frameRect;
    // Fills `frameRect` as shares of the target: x and y the lower corner, z and w the upper one.
    const bool plainOutside = world && PlainGroundOutside(frame, frameRect);
    GLint inside[4] = {};
    if (plainOutside) {
        // Two pixels wider than the frame: its border line and the pass's filtered reads.
        const GLint x0 = std::max(0, GLint(std::floor(frameRect.x * float(width_))) - 2);
        const GLint y0 = std::max(0, GLint(std::floor(frameRect.y * float(height_))) - 2);
        const GLint x1 = std::min(width_, GLint(std::ceil(frameRect.z * float(width_))) + 2);
        const GLint y1 = std::min(height_, GLint(std::ceil(frameRect.w * float(height_))) + 2);
        // On a target 1000 wide, a frame from 0.25 to 0.75 gives 248 to 752, a width of 504. A
        // frame outside the target would give a negative size, which glScissor rejects, so it
        // becomes 0.
        inside[0] = x0;
        inside[1] = y0;
        inside[2] = std::max(0, x1 - x0);
        inside[3] = std::max(0, y1 - y0);
    }
    bool blending = false;
    for (const DrawBatch& b : batches) {
        const GpuMesh* m = Mesh(b.mesh);
        if (!m || b.count == 0) continue;
        // Transparent batches write no depth. A sky drawn after them would pass the depth test
        // there and cover them, so it goes in just before the first one.
        if (b.transparent && sky) {
            DrawSky(frame);
            // DrawSky changed the program, so the next `use` must bind its own again.
            current = -1;
            sky = false;
        }
        use(b.surface);
        // State is touched only where opaque and transparent meet, which happens once in a list
        // sorted that way.
        if (b.transparent != blending) {
            blending = b.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        glBindVertexArray(m->vao);
        BindInstances(instanceVbo_, b);
        // Splitting sends the mesh through the vertex stage twice, so it is kept for ground with
        // few triangles, where the saving per pixel outweighs that.
        const bool split = plainOutside && b.surface && size_t(m->indexCount / 3) <= kPlainOutsideMaxTriangles;
        if (split) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(inside[0], inside[1], inside[2], inside[3]);
        }
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
        if (split) {
            // The rest of the screen, plain: where the detailed draw wrote, the depth is equal and
            // the test fails.
            glDisable(GL_SCISSOR_TEST);
            // This draw covers the inside as well. Only the stricter depth test below keeps it
            // from painting over the detailed ground.
            use(true, true);
            glDepthFunc(GL_LESS);
            glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
            // Back to the comparison Render set up, which the batches and steps that follow
            // expect.
            glDepthFunc(GL_LEQUAL);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    // The sky is still pending only if no transparent batch was drawn, so blending is off at this
    // point.
    if (sky) DrawSky(frame);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Turns lines and billboards into camera-facing quads on the CPU and draws them in one call. It
// comes after the meshes, whose depth hides what lies behind them.
void GlRenderBackend::DrawDynamic(const RenderFrame& frame) {
    if (frame.lines.empty() && frame.billboards.empty()) return;
    const ViewSetup& view = frame.view;
    // Two triangles of 15-float vertices, so 90 floats for each line or billboard. The size is
    // exact because `vertex` writes through a bare pointer with no bounds check.
    dynamicData_.resize((frame.lines.size() + frame.billboards.size()) * 6 * kDynamicFloats);
    float* out = dynamicData_.data();
    // `tex`: the texture's u, v, offset and kind (lines; billboards have none).
    auto vertex = [&out](const Vec3& p, const Vec4& c, float u, float v, float heat, const Vec4& tex = Vec4(0.f),
                         float kind = 0.f) {
        const float values[kDynamicFloats] = {p.x, p.y,  p.z,   c.x,   c.y,   c.z,   c.w, u,
                                              v,   heat, tex.x, tex.y, tex.z, tex.w, kind};
        std::memcpy(out, values, sizeof values);
        out += kDynamicFloats;
    };
    for (const LineDraw& l : frame.lines) {
        const Vec3 axis = l.end - l.start;
        const Vec3 toEye = view.position - 0.5f * (l.start + l.end);
        // Square to both the line and the direction to the eye, so the ribbon shows its full
        // width. A line from (0,0,0) to (2,0,0) seen from (1,0,-5) gives the cross product
        // (0,10,0), a side of (0,1,0), and with a start width of 0.2 corners at y = -0.1 and 0.1.
        Vec3 side = glm::cross(axis, toEye);
        const float len = glm::length(side);
        // The product vanishes for a line of no length or one pointing straight at the eye. The
        // camera's right then stands in, which avoids a division by zero.
        side = len > 1e-6f ? side / len : view.right;
        const Vec3 s0 = side * (0.5f * l.startWidth), s1 = side * (0.5f * l.endWidth);
        const Vec3 a = l.start - s0, b = l.start + s0, c = l.end + s1, d = l.end - s1;
        const float kind = float(l.texture);
        const Vec2 o = l.uvOffset;
        // Texture u runs along the line from startU to endU and v across it from 0 to 1, apart
        // from the plain 0..1 coordinates passed beside it.
        const Vec4 ta(l.startU, 0.f, o), tb(l.startU, 1.f, o), tc(l.endU, 1.f, o), td(l.endU, 0.f, o);
        vertex(a, l.startColor, 0, 0, l.heat, ta, kind);
        vertex(b, l.startColor, 0, 1, l.heat, tb, kind);
        vertex(c, l.endColor, 1, 1, l.heat, tc, kind);
        vertex(a, l.startColor, 0, 0, l.heat, ta, kind);
        vertex(c, l.endColor, 1, 1, l.heat, tc, kind);
        vertex(d, l.endColor, 1, 0, l.heat, td, kind);
    }
    // Billboards are soft discs (kind -1), added rather than blended past the frame's blended ones
    // (kind -2).
    const size_t firstAdditive = frame.billboards.size() - size_t(std::max(frame.additiveBillboards, 0));
    for (size_t i = 0; i < frame.billboards.size(); ++i) {
        const BillboardDraw& p = frame.billboards[i];
        const float cs = std::cos(p.rotation) * 0.5f * p.size, sn = std::sin(p.rotation) * 0.5f * p.size;
        // Turns the camera's right and up axes within the screen plane, already scaled to half the
        // size. Rotation 0 and size 2 give r = right and u = up; a quarter turn gives r = up and u
        // = -right.
        const Vec3 r = view.right * cs + view.up * sn, u = view.up * cs - view.right * sn;
        const Vec3 a = p.position - r - u, b = p.position + r - u, c = p.position + r + u, d = p.position - r + u;
        const Vec4 none(0.f);
        // The additive billboards must be the last in the list: with five of which two add,
        // indices 0 to 2 get -1 and indices 3 and 4 get -2.
        const float kind = i < firstAdditive ? -1.f : -2.f;
        vertex(a, p.color, 0, 0, p.heat, none, kind);
        vertex(b, p.color, 1, 0, p.heat, none, kind);
        vertex(c, p.color, 1, 1, p.heat, none, kind);
        vertex(a, p.color, 0, 0, p.heat, none, kind);
        vertex(c, p.color, 1, 1, p.heat, none, kind);
        vertex(d, p.color, 0, 1, p.heat, none, kind);
    }
    const size_t bytes = dynamicData_.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    if (bytes > dynamicCapacity_) dynamicCapacity_ = std::max(bytes, dynamicCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dynamicCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), dynamicData_.data());

    glUseProgram(dynamic_.id);
    const Mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(dynamic_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(dynamicVao_);
    glDisable(GL_CULL_FACE);
    // The quads are tested against the scene's depth but leave none of their own; otherwise the
    // soft rim of one would cut holes into those drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // One draw in their order (lines, blended, added): the shader writes premultiplied colour,
    // with no coverage where a billboard adds.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei((frame.lines.size() + frame.billboards.size()) * 6));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Brings the UI's vertices, icons and glyphs to the GPU once per frame, ahead of the two DrawUi
// calls that share them. A frame without UI vertices returns at once, and the glyph atlas keeps
// its dirty mark for a later frame.
void GlRenderBackend::UploadUi(const RenderFrame& frame) {
    if (frame.uiVertices.empty()) return;
    const size_t bytes = frame.uiVertices.size() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    if (bytes > uiCapacity_) uiCapacity_ = std::max(bytes, uiCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), frame.uiVertices.data());

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (IconAtlas::revision() != iconRevision_) {  // drawn once at start-up: no per-frame upload
        iconRevision_ = IconAtlas::revision();
        glBindTexture(GL_TEXTURE_2D, iconTexture_);
        if (IconAtlas::Empty()) {
            // The icon texture was made without content, so an empty atlas gets one clear texel to
            // give it a defined value.
            const uint8_t clear[4] = {0, 0, 0, 0};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, IconAtlas::width(), IconAtlas::height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, IconAtlas::pixels().data());
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    GlyphAtlas* atlas = frame.glyphAtlas;
    if (!atlas) return;
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    // A different atlas or a new size calls for new storage and a full upload. The pointer is only
    // compared, never followed.
    if (atlas != glyphAtlas_ || atlas->width() != glyphWidth_ || atlas->height() != glyphHeight_) {
        glyphAtlas_ = atlas;
        glyphWidth_ = atlas->width();
        glyphHeight_ = atlas->height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphWidth_, glyphHeight_, 0, GL_RED, GL_UNSIGNED_BYTE, atlas->pixels());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else if (atlas->dirty()) {
        const GlyphAtlas::Rect& r = atlas->dirtyRect();
        // Makes GL step a whole atlas row for each row of the small rect. In an atlas 512 wide,
        // the rect from (10, 20) to (30, 28) uploads 20 x 8 pixels starting at byte 20 * 512 + 10
        // = 10250.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, glyphWidth_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, GL_RED, GL_UNSIGNED_BYTE,
                        atlas->pixels() + size_t(r.y0) * size_t(glyphWidth_) + size_t(r.x0));
        // This setting holds for later uploads too, whose rows would be read with the glyph
        // atlas's width.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    // The texture now matches the atlas, after a full upload as well. The dirty mark sits in the
    // atlas itself, so it serves one texture only.
    atlas->ClearDirty();
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Called twice a frame on the same vertices: for world canvases inside the 3-D view, before the
// screen passes, and for the screen UI in the window at the end.
void GlRenderBackend::DrawUi(const RenderFrame& frame, bool world) {
    bool any = false;
    for (const UiBatch& b : frame.uiBatches) any = any || (b.world == world && b.count > 0);
    if (!any) return;
    glUseProgram(ui_.id);
    // Screen vertices are in window pixels from the bottom left with z = 0, which lies inside the
    // -1..1 depth range.
    const Mat4 viewProjection = world ? frame.view.projection * frame.view.view
                                      : glm::ortho(0.f, float(frame.width), 0.f, float(frame.height), -1.f, 1.f);
    glUniformMatrix4fv(ui_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Glyph vertices carry texel positions instead of 0..1, so the shader gets the atlas's size to
    // scale them; it is held at 1 or more for the time before any atlas has arrived.
    glUniform2f(ui_.glyphSize, float(std::max(glyphWidth_, 1)), float(std::max(glyphHeight_, 1)));
    glUniform1i(ui_.sprites, 2);
    glUniform1i(ui_.glyphs, 3);
    glUniform1i(ui_.icons, 6);  // 4 and 5 hold the scene's shadow map and detail
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glActiveTexture(GL_TEXTURE6);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glDisable(GL_CULL_FACE);
    // World canvases can be hidden by the scene, while the screen UI covers whatever is there.
    if (world) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage, apart from colour. A half-clear element on an opaque pixel gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Batches go out in the frame's order, since without depth writes a later element covers an
    // earlier one.
    for (const UiBatch& b : frame.uiBatches)
        if (b.world == world && b.count > 0) glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Makes the program current, so the caller can set more uniforms right after. The resolution is
// the window's even if the pass writes smaller targets.
void GlRenderBackend::SetPassUniforms(const Program& p, const RenderFrame& frame, const ScreenPass& pass) {
    glUseProgram(p.id);
    glUniform1i(p.image, 0);
    glUniform1i(p.heat, 1);
    glUniform2f(p.resolution, float(frame.width), float(frame.height));
    glUniform1f(p.time, frame.time);
    glUniform1f(p.strength, pass.strength);
    glUniform1f(p.mask, pass.mask ? 1.f : 0.f);
    glUniform4f(p.frame, pass.frame.x, pass.frame.y, pass.frame.z, pass.frame.w);
    glUniform4f(p.tint, pass.color.r, pass.color.g, pass.color.b, pass.color.a);
    // Right for a pass that is itself the glitch; for a combined program DrawPasses overwrites it
    // with the strength of the glitch pass.
    glUniform1f(p.glitchStrength, pass.strength);
}

// Links the program on first need and returns it from then on. Null means that the caller has to
// run the glitch as a separate draw.
const Program* GlRenderBackend::Combined(ScreenPassKind vision) {
    if (comboFailed_) return nullptr;
    Program& p = vision == ScreenPassKind::NightVision ? nightVisionGlitch_ : grayScaleGlitch_;
    if (p.id) return &p;
    std::string error;
    const char* fs = vision == ScreenPassKind::NightVision ? kNightVisionGlitchFragment : kGrayScaleGlitchFragment;
    if (!Link(p, kScreenVertex, fs, gles_, error)) {
        Log::Warning("Renderer: the glitch runs as a pass of its own ({})", error);
        comboFailed_ = true;
        return nullptr;
    }
    return &p;
}

// Needs at least one pass, as Render checks. With none, nothing would be written to the window
// although the return value says so.
GLuint GlRenderBackend::DrawPasses(const RenderFrame& frame) {
    // Plan the draws first: a vision mode followed by the glitch draws as one pass, and a
    // vignette after a vision mode or the glitch is applied by that pass as it writes.
    int draws = 0;
    // The index also moves inside the body when a pass is folded in. Night vision, glitch,
    // vignette: the first draw takes the glitch (i becomes 1), then the vignette if its program
    // has that uniform (i becomes 2), which leaves one draw.
    for (int i = 0; i < frame.passCount; ++i) {
        const ScreenPass& pass = frame.passes[size_t(i)];
        ScreenDraw& d = screenPlan_[size_t(draws++)];
        d = {};
        d.look = &pass;
        switch (pass.kind) {
            case ScreenPassKind::NightVision:
            case ScreenPassKind::GrayScale:
                d.program = pass.kind == ScreenPassKind::NightVision ? &nightVision_ : &grayScale_;
                if (i + 1 < frame.passCount && frame.passes[size_t(i + 1)].kind == ScreenPassKind::Glitch) {
                    if (const Program* combined = Combined(pass.kind)) {
                        d.program = combined;
                        d.glitch = &frame.passes[size_t(++i)];
                    }
                }
                break;
            case ScreenPassKind::Glitch:
                d.program = &glitch_;
                d.glitch = &pass;
                break;
            case ScreenPassKind::Custom:
                d.program = ScreenProgram(pass.shader);
                break;
        }
        // Only the pass directly after the draw is folded in, so the order of effects stays the
        // same. A vignette that finds no such program before it runs as a custom pass.
        if (d.program->vignette >= 0 && i + 1 < frame.passCount) {
            const ScreenPass& next = frame.passes[size_t(i + 1)];
            if (next.kind == ScreenPassKind::Custom && ScreenProgram(next.shader) == vignette_)
                d.vignette = &frame.passes[size_t(++i)];
        }
    }
    screenDraws_ = draws;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // The first draw reads the scene and each later one reads what the draw before wrote.
    GLuint input = sceneTarget_.color;
    static const Target screen{};  // the window's own framebuffer
    for (int k = 0; k < draws; ++k) {
        const ScreenDraw& d = screenPlan_[size_t(k)];
        // The last pass writes the window itself: no copy of the finished image follows. A
        // scene drawn smaller than the window is scaled up by that pass's filtered reads, at the
        // window's size (the passes before it stay at the scene's).
        const bool toWindow = k == draws - 1;
        // With three draws the outputs are ping_[0], ping_[1] and the window. Alternating keeps a
        // draw from reading the texture it writes.
        const Target& out = toWindow ? screen : ping_[k % 2];
        if (toWindow) glViewport(0, 0, screenWidth_, screenHeight_);
        glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
        const Program& p = *d.program;
        SetPassUniforms(p, frame, *d.look);
        // `look` is the vision pass in a combined draw, so the strength set above was that of the
        // vision mode.
        if (d.glitch) glUniform1f(p.glitchStrength, d.glitch->strength);
        if (p.vignette >= 0) {
            const ScreenPass* v = d.vignette;
            // Written even when no vignette was folded in: the program keeps its uniforms between
            // frames, and an old vignette would otherwise stay on screen.
            glUniform1f(p.vignette, v ? v->strength : 0.f);
            glUniform3f(p.vignetteTint, v ? v->color.r : 1.f, v ? v->color.g : 1.f, v ? v->color.b : 1.f);
        }
        glActiveTexture(GL_TEXTURE1);
        // Each pass gets the scene's heat, whichever colour image it reads.
        glBindTexture(GL_TEXTURE_2D, sceneTarget_.heat);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, input);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // The window has no texture, so this is 0 after the last draw, when it is no longer read.
        input = out.color;
    }
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    return 0;
}

// Runs one frame from start to end. The order matters: uploads first, the shadow map before the
// meshes that read it, depth-writing meshes before lines and world UI, passes next, and the
// overlay and screen UI last so that no pass alters them.
void GlRenderBackend::Render(const RenderFrame& frame, RenderStats& stats) {
    // Counted before the size check, so a frame without a visible area still fills the statistics.
    CountFrame(frame, stats);
    if (frame.width <= 0 || frame.height <= 0) return;
    SweepMeshes();
    EnsureTargets(frame.width, frame.height, frame.scenePixelBudget);
    UploadUi(frame);
    const bool scaled = width_ != frame.width || height_ != frame.height;

    glViewport(0, 0, width_, height_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth writes also have to be on for the depth clear below to take effect.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed and the view flips Z into GL's eye space, so outward faces
    // reach the screen clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.fbo);
    const Color& bg = frame.view.background;
    const float background[4] = {bg.r, bg.g, bg.b, 1.f};
    const float cold[4] = {0.f, 0.f, 0.f, 0.f};
    const float far = 1.f;
    glClearBufferfv(GL_COLOR, 0, background);
    // Index 1 is the heat attachment, cleared apart from colour because the two need different
    // values.
    glClearBufferfv(GL_COLOR, 1, cold);
    glClearBufferfv(GL_DEPTH, 0, &far);
    // Without a camera the background alone goes on to the passes, and the overlay and screen UI
    // are still drawn.
    if (frame.hasCamera) {
        UploadInstances(frame.meshes);
        // When no redraw is asked for, the map from an earlier frame is used again: its texture is
        // left untouched.
        if (frame.shadow.enabled && frame.shadow.redraw) {
            DrawShadow(frame);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.fbo);
            glViewport(0, 0, width_, height_);
        }
        DrawMeshes(frame.meshes, frame.batches, frame.view, frame, true);
        DrawDynamic(frame);
        DrawUi(frame, true);
    }
    screenDraws_ = 0;
    // With passes the image is already in the window and 0 comes back, so both copy branches below
    // are skipped.
    const GLuint image = frame.passCount > 0 ? DrawPasses(frame) : sceneTarget_.fbo;
    stats.screenDraws = screenDraws_;
    glViewport(0, 0, frame.width, frame.height);
    if (image != 0 && !scaled) {
        // Without screen passes the scene's own target (it also takes the heat) is copied out.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, image);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Both sides have the same size here, so nearest sampling copies pixel for pixel.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (image != 0) {
        // A 3-D view drawn smaller than the screen is scaled up by one filtered full-screen
        // triangle (cheaper than a scaling blit on tile and software renderers alike).
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(emptyVao_);
        glUseProgram(copy_->id);
        glUniform1i(copy_->image, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTarget_.color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (frame.hasOverlay && !frame.overlayBatches.empty()) {
        // The overlay has its own camera, so its depths cannot be compared with anything drawn
        // before; a fresh depth buffer lets it sort only against itself.
        glClearBufferfv(GL_DEPTH, 0, &far);
        DrawMeshes(frame.overlayMeshes, frame.overlayBatches, frame.overlayView, frame, false);
    }
    DrawUi(frame, false);
    lastOutput_ = 0;
    hasFrame_ = true;
}

// Reads back the window as last rendered, rows bottom first. It returns false before the first
// finished frame. Call it before the buffers are swapped, as the back buffer's content is
// undefined afterwards.
bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!hasFrame_ || screenWidth_ <= 0 || screenHeight_ <= 0) return false;
    width = screenWidth_;
    height = screenHeight_;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, lastOutput_);
    glReadBuffer(lastOutput_ == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture, not its coverage
    // Also false when an earlier GL call left an error unread, even if the pixels themselves
    // arrived.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

// Needs a current GL context. On failure it logs the reason, copies it to `error` if that is
// given, and returns null; the half-built backend frees its objects on the way out.
std::unique_ptr<RenderBackend> CreateGlRenderBackend(std::string* error) {
    std::string why;
    auto backend = std::make_unique<GlRenderBackend>();
    if (!backend->Init(why)) {
        Log::Error("Renderer: {}", why);
        if (error) *error = why;
        return nullptr;
    }
    Log::Info("Renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return backend;
}

}  // namespace engine::gl
