/*
 * Holds the GLSL for the frame as strings: the scene, its shadow map, the sky, CPU-built quads,
 * the interface and the full-screen passes. None of the strings carries a version line, so
 * WithHeader has to put one in front before a shader compiles. The scene, sky, quad and interface
 * fragments write colour to output 0 and heat to output 1; night vision later reads heat back
 * through uHeat, while the screen passes write colour only. The screen fragments are glued
 * together from macros, where the order of the pieces matters because GLSL needs a function
 * declared before its use. Attribute locations and uniform names are the contract with the code
 * that feeds these shaders.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

// Builds a complete source in the one order that compiles: version first, because GLSL accepts no
// code ahead of it, then the defines, so that the #ifdef tests in the body can see them, then the
// body.
std::string WithHeader(std::string_view body, bool gles, std::string_view defines) {
    // GLES gives fragment shaders no default float precision, so without these lines their float
    // declarations fail to compile. The defaults don't cover sampler2DShadow, which is why the
    // scene fragment marks its shadow map highp itself.
    std::string s = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    // Nothing is inserted between the defines and the body, so `defines` must end with a newline.
    // The screen fragments start directly with "in vec2 vUv;", and a define left open would
    // swallow that declaration into its own line.
    s += defines;
    s += body;
    return s;
}

// Places an instance in the world and hands its parameters on unchanged. The normal's shortcut
// holds only while the model's columns are perpendicular, that is without shear. With a scale of 2
// along x, the normal (1,0,0) is divided by 4 and multiplied by 2, giving length 0.5: the
// direction is right but the length is not, so the fragment stage normalizes again. vShadow is
// mapped from -1..1 to 0..1 without dividing by w, so uShadowMatrix has to be an orthographic
// projection. Emissive is later multiplied by heat, so an instance with heat 0 doesn't glow.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;  // heat, unlit, emissive, surface (1 ground, 2 road)
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;  // along the normal, against self-shadowing
invariant gl_Position;        // every variant puts a surface at the same depth
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vParams;
out vec4 vShadow;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse transpose of rotation * scale without an inverse: divide by the squared scales.
    vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vWorld = world.xyz;
    vColor = aColor * iColor;
    vParams = iParams;
    vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowOffset, 1.0);
    vShadow.xyz = vShadow.xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// Variants by defines: SURFACE (ground and road batches: detail from the ground texture),
// POINT_LIGHTS (frames with a flash) and PLAIN (with SURFACE: neither the detail nor the sun's
// shadow, for ground the player sees dimmed). A software rasteriser pays for every line of a shader on
// every pixel, branch or not, so what a draw does not need is left out.
const char* const kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vParams;
in vec4 vShadow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowOn;
#ifdef SURFACE
uniform sampler2D uDetail;
#endif
#ifdef POINT_LIGHTS
uniform vec4 uPointPosition[4];  // xyz, range
uniform vec3 uPointColor[4];
uniform int uPointCount;
#endif
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oHeat;
#ifdef SURFACE
// The ground's detail texture (generated at start-up, mip-mapped, repeating). Red: grain of a
// few centimetres to a quarter metre, one repeat every 4 m; its mip levels calm it with distance
// and it sharpens under zoom. Green and blue, one repeat every 250 m: how green the ground is
// there (large and medium patches, already through their threshold) and medium patches of wear.
// Two fetches and a few multiplies: ground and road are most of the screen.
vec3 Surface(vec3 base, vec3 n, float kind) {
    vec2 p = vWorld.xz;
#ifdef PLAIN
    vec2 patches = vec2(0.5);
    float grain = 0.5;
#else
    vec2 patches = textureLod(uDetail, p * 0.004, 0.0).gb;  // always magnified: no level to choose
    float grain = texture(uDetail, p * 0.25).r;
#endif
    // Packed earth or asphalt (kind 2): worn patches, no vegetation; otherwise dry to green.
    vec3 tint = kind > 1.5 ? vec3(0.82 + 0.22 * patches.y) : mix(vec3(1.12, 1.03, 0.86), vec3(0.74, 0.92, 0.56), patches.x);
    vec3 c = base * tint * (0.8 + 0.4 * grain);
    // Bare rock where the ground is steep (never on a road).
    float rock = clamp(2.8 - 4.0 * n.y - 8.0 * (kind - 1.0), 0.0, 1.0);
    return mix(c, vec3(0.46, 0.44, 0.41) * (0.7 + 0.6 * grain), rock);
}
#endif
// One filtered tap: the comparison of the four nearest texels, blended. No bounds test: the map's
// border texels stay at the far depth (the shadow pass leaves them out), so a point beside the
// map reads lit, and the reference depth is clamped to the map's range, so one before or beyond
// it does too.
#ifdef PLAIN
float SunShadow() { return 1.0; }
#else
float SunShadow() { return max(texture(uShadowMap, vShadow.xyz), 1.0 - uShadowOn); }
#endif
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = vColor.rgb;
#ifdef SURFACE
    base = Surface(base, n, vParams.w);
#endif
    float diffuse = max(dot(n, uToLight), 0.0) * SunShadow();
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 light = ambient + uLightColor * diffuse;
#ifdef POINT_LIGHTS
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPosition[i].xyz - vWorld;
        float distance = length(d);
        float reach = clamp(1.0 - distance / uPointPosition[i].w, 0.0, 1.0);
        light += uPointColor[i] * (reach * reach) * (0.35 + 0.65 * max(dot(n, d / max(distance, 1e-3)), 0.0));
    }
#endif
    vec3 lit = base * light;
    vec3 color = mix(lit, base, vParams.y) + base * (vParams.z * vParams.x);
    float fog = 1.0 - exp(-uFogDensity / gl_FragCoord.w);
    oColor = vec4(mix(color, uFogColor, fog), vColor.a);
    // Sun-warmed surfaces read faintly in the thermal view (shade cooler); distance washes heat out.
    float heat = max(vParams.x, 0.08 + 0.16 * diffuse) * (1.0 - 0.7 * fog);
    oHeat = vec4(heat, 0.0, 0.0, vColor.a);
}
)";

// Uses the same attribute locations as kSceneVertex, so one vertex layout can serve both passes.
// The flags belong to the instance, so all three corners of a skipped triangle land on (2,2,2),
// beyond the clip limit of w = 1, and the triangle is dropped whole. The 0.5 thresholds let
// surface 0 cast while 1 and 2 do not. uViewProjection here must describe the same projection as
// the scene's uShadowMatrix, or the depths compared in SunShadow don't belong together.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
void main() {
    // Unlit draws and the ground's own surfaces cast nothing: such instances fall outside the map.
    if (iParams.y > 0.5 || iParams.w > 0.5) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Depth is written by the fixed pipeline, so there is nothing to compute. The stage still has to
// exist, since a GLES program doesn't link without a fragment shader.
const char* const kShadowFragment = R"(
void main() {}
)";

// The sky where no surface is: one triangle at the far plane, so the depth test leaves it only
// the pixels the scene left empty.
// The far point under each corner goes through the inverse matrix here, not per pixel: in
// homogeneous form it is linear across the screen, so the interpolated value is exact.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The divide by w has to happen here, after interpolation, because only the homogeneous value is
// linear across the screen. At the horizon the colour is uFogColor, the colour the scene's fog
// fades towards, so distant ground melts into the sky; from dir.y = 0.5, which is 30 degrees up,
// it is fully uSkyColor. The sun compares cosines: 0.9997 is about 1.4 degrees from its centre,
// where the disc is full, and 0.9994 about 2 degrees, where it ends. Heat is zero, so the sky and
// even the sun read cold in the thermal view.
const char* const kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oHeat;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uEye);
    // Haze at the horizon, deepening to the sky's colour overhead; a little darker below it.
    vec3 c = mix(uFogColor, uSkyColor, smoothstep(0.0, 0.5, dir.y));
    c *= 1.0 - 0.15 * smoothstep(0.0, -0.3, dir.y);
    float sun = max(dot(dir, uToLight), 0.0);
    c += uLightColor * (0.9 * smoothstep(0.9994, 0.9997, sun) + 0.12 * pow(sun, 24.0));
    oColor = vec4(c, 1.0);
    oHeat = vec4(0.0);
}
)";

// Positions arrive in world space, so there is no model matrix. The offset is added per vertex,
// which slides the texture along a strip without touching its coordinates. The kind is
// interpolated like any other value, so all corners of a quad must carry the same one: a quad
// running from -2 to 1 would pass through the other kinds on the way.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUvHeat;
layout(location = 3) in vec2 aTexUv;          // lines: along the strip, across it
layout(location = 4) in vec3 aTexOffsetKind;  // the texture's offset, then which (0: none; billboards < 0)
uniform mat4 uViewProjection;
out vec4 vColor;
out vec3 vUvHeat;
out vec2 vTexUv;
out float vTexKind;
void main() {
    vColor = aColor;
    vUvHeat = aUvHeat;
    vTexUv = aTexUv + aTexOffsetKind.xy;
    vTexKind = aTexOffsetKind.z;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Shapes a quad by its kind and writes premultiplied colour, which needs blending with ONE and
// ONE_MINUS_SRC_ALPHA. With colour 1 and a = 0.25, an ordinary quad adds 0.25 and keeps 75% of
// what is behind it; kind -2 adds the same 0.25 and keeps everything. Heat follows the same cover,
// so cold smoke also hides warmth. Smoke tiles because the cells wrap: at the end of a unit cell 5
// blends towards cell 6, which wraps to 0, the first cell of the next unit. The finer layer
// doubles both the cells and the period, so it repeats over the same unit.
const char* const kDynamicFragment = R"(
in vec4 vColor;
in vec3 vUvHeat;
in vec2 vTexUv;
in float vTexKind;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oHeat;
float Hash(vec2 c) { return fract(sin(dot(c, vec2(127.1, 311.7))) * 43758.5453); }
// Value noise that repeats every `period` cells, so a unit of texture tiles without a seam.
float Noise(vec2 p, vec2 period) {
    vec2 i = floor(p), f = fract(p);
    vec2 s = f * f * (3.0 - 2.0 * f);
    float a = Hash(mod(i, period)), b = Hash(mod(i + vec2(1.0, 0.0), period));
    float c = Hash(mod(i + vec2(0.0, 1.0), period)), d = Hash(mod(i + vec2(1.0, 1.0), period));
    return mix(mix(a, b, s.x), mix(c, d, s.x), s.y);
}
// Puffs of smoke, one texture unit repeating along and across the strip.
float Smoke(vec2 uv) {
    vec2 p = fract(uv) * vec2(6.0, 2.0);
    return 0.65 * Noise(p, vec2(6.0, 2.0)) + 0.35 * Noise(p * 2.0, vec2(12.0, 4.0));
}
void main() {
    vec2 p = vUvHeat.xy * 2.0 - 1.0;
    float disc = 1.0 - smoothstep(0.35, 1.0, length(p));
    float band = 1.0 - pow(abs(p.y), 3.0);
    float grain = vTexKind > 0.5 ? 0.25 + 0.75 * Smoke(vTexUv) : 1.0;
    // Kind -1: a billboard, a soft disc; -2: one whose light adds. Lines are soft across their width.
    float a = vColor.a * (vTexKind < -0.5 ? disc : band) * grain;
    if (a <= 0.002) discard;
    // Premultiplied: an added billboard leaves what is behind it as it was and adds to it.
    float cover = vTexKind < -1.5 ? 0.0 : a;
    oColor = vec4(vColor.rgb * a, cover);
    oHeat = vec4(vUvHeat.z * a, 0.0, 0.0, cover);
}
)";

// Glyph coordinates come in pixels and become 0..1 here: pixel 64 in an atlas 512 wide gives
// 0.125. uGlyphSize must therefore match the glyph atlas that is bound, while sprites and icons
// arrive already scaled. The tests sit halfway between the kinds because vGlyph is a float.
const char* const kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aUvGlyph;  // glyphs: atlas pixels
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec2 uGlyphSize;
out vec2 vUv;
out float vGlyph;
out vec4 vColor;
void main() {
    vGlyph = aUvGlyph.z;  // 0: sprite atlas, 1: glyph atlas (pixels), 2: drawn icons
    vUv = vGlyph > 0.5 && vGlyph < 1.5 ? aUvGlyph.xy / uGlyphSize : aUvGlyph.xy;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Sprites and glyphs use only the red channel, as coverage, and take their colour from the vertex;
// icons bring their own colour, which the vertex colour tints. Colour leaves with straight alpha,
// unlike kDynamicFragment, so the two need different blend functions. Heat goes out as 0 with the
// same alpha: at 0.75, blending leaves a quarter of the heat behind the element. The explicit
// level also matters because the fetches sit in branches that can differ between neighbouring
// pixels, where texture() has no defined derivatives.
const char* const kUiFragment = R"(
in vec2 vUv;
in float vGlyph;
in vec4 vColor;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
uniform sampler2D uIcons;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oHeat;
void main() {
    // One fetch per fragment; no atlas has mip levels, so level 0 is what filtering uses.
    vec4 texel;
    if (vGlyph > 1.5)
        texel = textureLod(uIcons, vUv, 0.0);
    else if (vGlyph > 0.5)
        texel = vec4(1.0, 1.0, 1.0, textureLod(uGlyphs, vUv, 0.0).r);
    else
        texel = vec4(1.0, 1.0, 1.0, textureLod(uSprites, vUv, 0.0).r);
    float a = vColor.a * texel.a;
    if (a <= 0.002) discard;
    oColor = vec4(vColor.rgb * texel.rgb, a);
    oHeat = vec4(0.0, 0.0, 0.0, a);
}
)";

// Draws the whole screen from three vertices and no attributes. Vertices 0, 1 and 2 get p = (0,0),
// (2,0) and (0,2), so the corners lie at (-1,-1), (3,-1) and (-1,3). The visible part is exactly
// the range where vUv runs from 0 to 1, and a single triangle has no diagonal seam.
const char* const kScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The shared start of the screen fragments. It is a macro because only literals can be joined at
// compile time, and it must come first, since the later pieces use its uniforms, Hash and Luma. A
// shader needn't use everything declared here: a uniform the GLSL compiler drops has location -1,
// which glUniform calls ignore.
#define OVERHAWK_SCREEN_COMMON                   \
    "in vec2 vUv;\n"                             \
    "uniform sampler2D uImage;\n"                \
    "uniform vec2 uResolution;\n"                \
    "uniform float uTime;\n"                     \
    "uniform float uStrength;\n"                 \
    "uniform float uMask;\n"                     \
    "uniform vec4 uFrame;\n"                     \
    "uniform vec4 uTint;\n"                      \
    "layout(location = 0) out vec4 oColor;\n"    \
    "float Hash(vec2 p) {\n"                     \
    "    p = fract(p * vec2(123.34, 456.21));\n" \
    "    p += dot(p, p + 45.32);\n"              \
    "    return fract(p.x * p.y);\n"             \
    "}\n"                                        \
    "float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n"

// The vision and glitch looks as functions of the point, so that a glitch over a vision mode
// runs as one pass: the glitch reads `Source`, which is either the image or the vision look.
// Past the scope's outer edge night vision is black, so those pixels (most of a portrait
// screen) skip the reads and the rest of the look.
#define OVERHAWK_NIGHT_VISION                                                                                  \
    "uniform sampler2D uHeat;\n"                                                                               \
    "vec3 Vision(vec2 uv) {\n"                                                                                 \
    "    vec2 scope = (uv - 0.5) * uResolution / min(uResolution.x, uResolution.y);\n"                         \
    "    if (uMask > 0.5 && length(scope) > 0.472) return vec3(0.0);\n"                                        \
    "    vec3 c = texture(uImage, uv).rgb;\n"                                                                  \
    "    float heat = texture(uHeat, uv).r;\n"                                                                 \
    "    float t = clamp(heat * 0.95 + Luma(c) * 0.12, 0.0, 1.0);\n"                                           \
    "    vec2 pixel = floor(uv * uResolution);\n"                                                              \
    "    t = clamp(t + (Hash(pixel + floor(uTime * 30.0) * vec2(17.0, 71.0)) - 0.5) * 0.12 * uStrength, 0.0, " \
    "1.0);\n"                                                                                                  \
    "    vec3 color = mix(vec3(0.02, 0.06, 0.025), vec3(0.55, 0.95, 0.5), smoothstep(0.0, 0.75, t));\n"        \
    "    color = mix(color, vec3(1.0), smoothstep(0.72, 1.0, t));\n"                                           \
    "    color *= 0.93 + 0.07 * sin(pixel.y * 3.14159);\n"                                                     \
    "    if (uMask > 0.5) {\n"                                                                                 \
    "        vec2 p = (uv - 0.5) * uResolution / min(uResolution.x, uResolution.y);\n"                         \
    "        float r = length(p);\n"                                                                           \
    "        float edge = 0.47;\n"                                                                             \
    "        color *= 1.0 - 0.4 * smoothstep(0.2, edge, r);\n"                                                 \
    "        float ring = smoothstep(edge - 0.012, edge - 0.006, r) * (1.0 - smoothstep(edge - 0.004, edge, "  \
    "r));\n"                                                                                                   \
    "        color = mix(color, vec3(0.45, 0.8, 0.45), ring);\n"                                               \
    "        color *= 1.0 - smoothstep(edge - 0.002, edge + 0.002, r);\n"                                      \
    "    }\n"                                                                                                  \
    "    return color;\n"                                                                                      \
    "}\n"

// Contrast is stretched around 0.5: 0.8 becomes 0.86, 0.2 becomes 0.14, and anything below about
// 0.083 goes to black. uFrame holds the low corner in xy and the high corner in zw, as fractions
// of the screen; swapped corners would leave no pixel inside. `inner` is the signed distance to
// the edges in pixels, so the line keeps its width at any resolution, from 1.5 pixels outside to 1
// inside. It is drawn after the dimming, otherwise its outer part would be darkened too.
#define OVERHAWK_GRAY_SCALE                                                               \
    "vec3 Vision(vec2 uv) {\n"                                                            \
    "    float l = Luma(texture(uImage, uv).rgb);\n"                                      \
    "    l = clamp((l - 0.5) * 1.2 + 0.5, 0.0, 1.0);\n"                                   \
    "    vec3 color = vec3(l);\n"                                                         \
    "    if (uMask > 0.5) {\n"                                                            \
    "        vec2 px = uv * uResolution;\n"                                               \
    "        vec2 lo = uFrame.xy * uResolution, hi = uFrame.zw * uResolution;\n"          \
    "        vec2 inner = min(px - lo, hi - px);\n"                                       \
    "        bool inside = inner.x >= 0.0 && inner.y >= 0.0;\n"                           \
    "        if (!inside) color *= 0.3;\n"                                                \
    "        bool frame = min(inner.x, inner.y) > -1.5 && min(inner.x, inner.y) < 1.0;\n" \
    "        if (frame) color = vec3(0.92);\n"                                            \
    "    }\n"                                                                             \
    "    return color;\n"                                                                 \
    "}\n"

// The glitch has its own strength: in one pass with a vision look, uStrength is the look's.
#define OVERHAWK_GLITCH                                                                                        \
    OVERHAWK_FINISH                                                                                            \
    "uniform float uGlitchStrength;\n"                                                                         \
    "void main() {\n"                                                                                          \
    "    float tick = floor(uTime * 16.0);\n"                                                                  \
    "    float band = floor(vUv.y * 28.0);\n"                                                                  \
    "    float jolt = step(0.72, Hash(vec2(band, tick)));\n"                                                   \
    "    float shift = jolt * (Hash(vec2(tick, band * 1.7)) - 0.5) * 0.14 * uGlitchStrength;\n"                \
    "    float block = step(0.93, Hash(vec2(floor(vUv.y * 6.0), floor(uTime * 5.0))));\n"                      \
    "    shift += block * 0.05 * uGlitchStrength;\n"                                                           \
    "    vec2 uv = vec2(fract(vUv.x + shift), vUv.y);\n"                                                       \
    "    float split = (0.004 + 0.012 * step(0.8, Hash(vec2(tick, 3.0)))) * uGlitchStrength;\n"                \
    "    vec3 color = vec3(Source(uv + vec2(split, 0.0)).r, Source(uv).g, Source(uv - vec2(split, 0.0)).b);\n" \
    "    vec2 pixel = floor(vUv * uResolution);\n"                                                             \
    "    float noise = Hash(pixel + tick * vec2(13.0, 7.0));\n"                                                \
    "    color = mix(color, vec3(noise), 0.08 * uGlitchStrength);\n"                                           \
    "    if (Hash(vec2(floor(pixel.y / 2.0), tick)) > 0.985) color = vec3(noise);\n"                           \
    "    oColor = vec4(Finish(color), 1.0);\n"                                                                 \
    "}\n"

// The drone's vignette, applied as the vision or glitch pass writes (strength 0 and a white tint
// leave the colour as it is); the same look as the vignette's own pass.
#define OVERHAWK_FINISH                                                                                            \
    "uniform float uVignette;\n"                                                                                   \
    "uniform vec3 uVignetteTint;\n"                                                                                \
    "vec3 Finish(vec3 c) {\n"                                                                                      \
    "    vec2 p = vUv - 0.5;\n"                                                                                    \
    "    float v = 1.0 - uVignette * 0.9 * smoothstep(0.25, 0.75, length(p * vec2(uResolution.x / uResolution.y, " \
    "1.0)));\n"                                                                                                    \
    "    return c * v * uVignetteTint;\n"                                                                          \
    "}\n"

// Ends a vision shader that runs without a glitch. OVERHAWK_GLITCH brings its own main and also
// includes OVERHAWK_FINISH, so a shader may take one of the two but not both.
#define OVERHAWK_VISION_MAIN OVERHAWK_FINISH "void main() { oColor = vec4(Finish(Vision(vUv)), 1.0); }\n"

// Heat outweighs brightness: a cold white wall reaches only t = 0.12 before the grain, while heat
// 0.8 with luma 0.5 gives 0.82, already turning white. uStrength scales nothing but the grain,
// which changes 30 times a second. The early exit at 0.472 is edge + 0.002, the point where the
// scope has faded to black; the two must move together, since a larger edge alone would have its
// ring cut off.
const char* const kNightVisionFragment = OVERHAWK_SCREEN_COMMON OVERHAWK_NIGHT_VISION OVERHAWK_VISION_MAIN;
// Reads no heat, so a warm object stands out only by its brightness in the image. uStrength has no
// effect here, and uFrame matters only while uMask is on.
const char* const kGrayScaleFragment = OVERHAWK_SCREEN_COMMON OVERHAWK_GRAY_SCALE OVERHAWK_VISION_MAIN;
// Cuts the picture into 28 bands and rerolls them 16 times a second; roughly 28% of them jump
// sideways, by up to 0.07 of the width at strength 1. The wrap with fract brings in the opposite
// side instead of leaving a gap. The noise rows, two pixels high and roughly 1.5% of the screen,
// don't scale with uGlitchStrength.
const char* const kGlitchFragment =
    OVERHAWK_SCREEN_COMMON "vec3 Source(vec2 uv) { return texture(uImage, uv).rgb; }\n" OVERHAWK_GLITCH;
// Source calls Vision, so the scope and its ring are torn along with the picture, while the
// vignette in Finish uses the unshifted vUv and stays still. The glitch calls Source three times,
// once per colour channel, so the full look runs up to three times a pixel; work added to Vision
// costs threefold here.
const char* const kNightVisionGlitchFragment =
    OVERHAWK_SCREEN_COMMON OVERHAWK_NIGHT_VISION "vec3 Source(vec2 uv) { return Vision(uv); }\n" OVERHAWK_GLITCH;
// The grey look has no colour of its own, so its coloured fringes come from the channel split
// alone, at most 0.016 of the width each way at strength 1. The frame line shifts and splits as
// well. Both looks define Vision, so a shader can include only one of them.
const char* const kGrayScaleGlitchFragment =
    OVERHAWK_SCREEN_COMMON OVERHAWK_GRAY_SCALE "vec3 Source(vec2 uv) { return Vision(uv); }\n" OVERHAWK_GLITCH;

#undef OVERHAWK_NIGHT_VISION
#undef OVERHAWK_GRAY_SCALE
#undef OVERHAWK_GLITCH
#undef OVERHAWK_VISION_MAIN
#undef OVERHAWK_FINISH

namespace {

// Alpha is forced to 1, whatever the source image holds. This and the next three fragments are
// local to the file and are reached through ScreenMaterialFragment.
const char* const kCopyFragment = OVERHAWK_SCREEN_COMMON R"(
void main() { oColor = vec4(texture(uImage, vUv).rgb, 1.0); }
)";

// A drone's video feed: slight desaturation, rolling scan lines, darker corners.
const char* const kMonitorFragment = OVERHAWK_SCREEN_COMMON R"(
void main() {
    vec3 c = texture(uImage, vUv).rgb;
    c = mix(c, vec3(Luma(c)), 0.35) * uTint.rgb;
    float line = 0.9 + 0.1 * sin(vUv.y * uResolution.y * 1.5708 - uTime * 6.0);
    vec2 p = (vUv - 0.5) * vec2(uResolution.x / uResolution.y, 1.0);
    float v = 1.0 - 0.5 * smoothstep(0.35, 0.9, length(p));
    oColor = vec4(c * line * v, 1.0);
}
)";

// The same curve as Finish, fed by uStrength and uTint instead of uVignette and uVignetteTint; a
// change to 0.9, 0.25 or 0.75 must be made in both, or the look jumps when the merged pass takes
// over. Distance is measured in screen heights, so the dark edge is round on any aspect ratio. At
// strength 1 a 16:9 corner lies at 1.02, past 0.75, and keeps 10% of its light. Uniforms start at
// zero in GL, so an unset uTint gives a black screen.
const char* const kVignetteFragment = OVERHAWK_SCREEN_COMMON R"(
void main() {
    vec2 p = vUv - 0.5;
    float v = 1.0 - uStrength * 0.9 * smoothstep(0.25, 0.75, length(p * vec2(uResolution.x / uResolution.y, 1.0)));
    oColor = vec4(texture(uImage, vUv).rgb * v * uTint.rgb, 1.0);
}
)";

// The phase moves a quarter turn per pixel row, so the pattern repeats every four rows, with
// brightness between 0.7 and 1. uStrength blends it in: 0 leaves the image as it is, 0.5 limits
// the darkening to 0.85. Time is added here and subtracted in the monitor look, so the two roll in
// opposite directions.
const char* const kScanlinesFragment = OVERHAWK_SCREEN_COMMON R"(
void main() {
    vec3 c = texture(uImage, vUv).rgb * uTint.rgb;
    float line = 0.85 + 0.15 * sin(vUv.y * uResolution.y * 1.5708 + uTime * 4.0);
    oColor = vec4(c * mix(1.0, line, uStrength), 1.0);
}
)";

}  // namespace

#undef OVERHAWK_SCREEN_COMMON

// Names are compared exactly, including case. The result points to a static string, so it stays
// valid for the whole run and must not be freed. The vision and glitch fragments can't be found
// here; they are used through their own constants.
const char* ScreenMaterialFragment(std::string_view name) {
    if (name == "Screen/Copy") return kCopyFragment;
    if (name == "Screen/Monitor") return kMonitorFragment;
    if (name == "Screen/Vignette") return kVignetteFragment;
    if (name == "Screen/Scanlines") return kScanlinesFragment;
    // An unknown or empty name ends here. The caller must test for null before passing the result
    // to WithHeader, because building a string_view from a null pointer is undefined.
    return nullptr;
}

}  // namespace engine::gl
