#pragma once
// GLSL sources of the GL backend. Bodies are written once for both desktop GL 3.3 core and
// GLES 3.0: the version line (and the ES precision lines) are put in front at load.

#include <string>
#include <string_view>

namespace engine::gl {

// `defines`: lines put after the header, before the body (a shader's variant).
std::string WithHeader(std::string_view body, bool gles, std::string_view defines = {});

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kShadowVertex;  // depth only, into the sun's shadow map
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kDynamicVertex;  // lines and billboards, expanded on the CPU
extern const char* const kDynamicFragment;
extern const char* const kUiVertex;  // UI triangles: sprite-atlas or glyph-atlas coverage, tinted
extern const char* const kUiFragment;
extern const char* const kScreenVertex;  // one full-screen triangle from gl_VertexID
extern const char* const kNightVisionFragment;
extern const char* const kGrayScaleFragment;
extern const char* const kGlitchFragment;
// A glitch over night vision or gray scale in one pass.
extern const char* const kNightVisionGlitchFragment;
extern const char* const kGrayScaleGlitchFragment;
// Built-in custom screen materials by name (RenderBackend.h lists them); null for others.
const char* ScreenMaterialFragment(std::string_view name);

}  // namespace engine::gl
