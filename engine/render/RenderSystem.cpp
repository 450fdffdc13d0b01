/*
 * Collects what the active objects want drawn into one RenderFrame each frame, hands it to the
 * backend and keeps the resulting counts. Gather walks the object trees, Visit sorts enabled
 * components into candidate lists, and the camera of lowest depth gives the main view, against
 * which meshes are culled and batched before lines, particles and screen passes are added. Install
 * hooks RenderNow into the engine's frame; a requested screenshot is taken after the backend has
 * drawn. All of it shares one State without a lock, so calls must not overlap between threads.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/ParticleSimulator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/UiBatcher.h"
#include "engine/text/FontCollection.h"
#include "engine/text/FontLocator.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

constexpr int kUiLayer = 5;  // the layer table's "UI"
constexpr float kLineHeat = 0.9f;

// A drawable before culling. The list is kept apart from the frame because the main view and the
// overlay view each filter it.
struct MeshCandidate {
    MeshDraw draw;
    Vec3 centre{0.f};  // world bounding sphere
    float radius = 0.f;
    bool overlay = false;
    bool transparent = false;
};

// The pointer is borrowed from the scene and used during one Gather; the list is emptied at the
// start of the next.
struct CameraCandidate {
    Camera* camera;
    Mat4 world;
};

struct ParticleCandidate {
    ParticleSystem* system;
    const ParticleLook* look;
    Mat4 world;
};

// A mesh's bounding sphere in its own space, with the mesh revision it was worked out for.
struct Bounds {
    uint32_t revision = 0;
    Vec3 centre{0.f};
    float radius = 0.f;
};

struct State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    int hook = 0;
    int width = 1280, height = 720;
    RenderFrame frame;
    RenderStats stats;
    ParticleSimulator particles;
    std::string pendingScreenshot;
    int scenePixelBudget = 0;
    // Names already reported as missing, so each is logged once per backend rather than every
    // frame.
    std::vector<std::string> warnedShaders;
    // Bumped with each backend: screen shader ids cached on the effects are resolved again.
    uint32_t backendGeneration = 1;
    // Scratch kept between frames.
    std::vector<std::pair<GameObject*, Mat4>> stack;
    std::vector<CameraCandidate> cameras;
    std::vector<MeshCandidate> meshes;
    std::vector<ParticleCandidate> systems;
    std::vector<const LineRenderer*> lines;
    std::vector<Bounds> bounds;
    std::vector<MeshDraw> transparent;
    // The first enabled light that is not a point light, in walk order; null when the scene has
    // none.
    const Light* light = nullptr;
    Mat4 lightWorld{1.f};
    std::vector<std::pair<const Light*, Vec3>> pointLights;
    ShadowSetup lastShadow;  // the previous frame's (kept for one frame, see ShadowSetup::redraw)
    // The frame number lastShadow belongs to, which tells whether it is exactly one frame old.
    int shadowFrame = -1;
    UiBatcher ui;
    std::chrono::steady_clock::time_point lastFrameStart{};
    bool drawUi = true;
    // Roots drawn in place of the scenes' objects while not empty. These are plain pointers, so
    // the stage must be replaced before its objects are destroyed.
    std::vector<GameObject*> stage;
};

State& S() {
    static State* s = new State;  // outlives components torn down at exit
    return *s;
}

// Builds translation * rotation * scale directly: scaling the rotation's columns applies the scale
// first, along the object's own axes.
Mat4 LocalMatrix(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
    const Vec3& s = t.LocalScale();
    Mat4 m(1.f);
    m[0] = Vec4(r[0] * s.x, 0.f);
    m[1] = Vec4(r[1] * s.y, 0.f);
    m[2] = Vec4(r[2] * s.z, 0.f);
    m[3] = Vec4(t.LocalPosition(), 1.f);
    return m;
}

// Takes position and axes from a world matrix. The axes are normalised, so scale on the camera or
// its parents does not distort the view.
ViewSetup ViewFrom(const Mat4& world, const Camera& c, int width, int height) {
    ViewSetup v;
    v.position = Vec3(world[3]);
    auto axis = [](const Vec4& col, const Vec3& fallback) {
        const Vec3 a(col);
        const float len = glm::length(a);
        // An axis scaled to zero has no direction, and dividing by its length would spread NaN
        // through the whole view.
        return len > 1e-8f ? a / len : fallback;
    };
    v.right = axis(world[0], math::Right);
    v.up = axis(world[1], math::Up);
    v.forward = axis(world[2], math::Forward);
    // Camera space is left-handed (+Z forward); GL's eye space looks down -Z.
    Mat4 view(1.f);
    for (int i = 0; i < 3; ++i) {
        view[i][0] = v.right[i];
        view[i][1] = v.up[i];
        view[i][2] = -v.forward[i];
    }
    // Moves the eye to the origin after the rotation. The third term is positive because the
    // forward row above is already negated.
    view[3][0] = -glm::dot(v.right, v.position);
    view[3][1] = -glm::dot(v.up, v.position);
    view[3][2] = glm::dot(v.forward, v.position);
    v.view = view;
    // The limits keep the projection finite: an angle of 180 degrees has no finite tangent, near
    // must be above 0, and far must differ from near. With near 0.3 and far 0.1, far becomes 0.6.
    v.fieldOfView = math::Clamp(c.fieldOfView, 1.f, 179.f);
    v.nearClip = std::max(c.nearClipPlane, 1e-3f);
    v.farClip = std::max(c.farClipPlane, v.nearClip * 2.f);
    const float aspect = height > 0 ? float(width) / float(height) : 1.f;
    const float half = std::max(c.orthographicSize, 1e-3f);
    v.projection = c.orthographic ? glm::ortho(-half * aspect, half * aspect, -half, half, v.nearClip, v.farClip)
                                  : glm::perspective(glm::radians(v.fieldOfView), aspect, v.nearClip, v.farClip);
    return v;
}

// The camera's world pose without scale, for callers outside the walk, where no accumulated matrix
// is at hand.
Mat4 CameraWorld(const Camera& c) {
    const Transform& t = c.transform();
    const glm::mat3 r = glm::mat3_cast(t.Rotation());
    Mat4 m(1.f);
    m[0] = Vec4(r[0], 0.f);
    m[1] = Vec4(r[1], 0.f);
    m[2] = Vec4(r[2], 0.f);
    m[3] = Vec4(t.Position(), 1.f);
    return m;
}

// Planes of the view frustum (Gribb and Hartmann), normals inward.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& viewProjection) {
        // GLM indexes matrices by column, so the transpose makes m[i] the row that the plane sums
        // need.
        const Mat4 m = glm::transpose(viewProjection);
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        // With unit normals the plane equation gives a distance in world units, which Visible can
        // compare with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // Rejects a sphere only when it lies wholly outside one plane. One near a corner may pass
    // without being in view, which costs a draw but never loses a visible mesh.
    bool Visible(const Vec3& c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

const Bounds& MeshBounds(uint32_t id) {
    State& s = S();
    // Growing can move the entries, so a returned reference holds only until a later call that
    // resizes the list.
    if (id >= s.bounds.size()) s.bounds.resize(MeshLibrary::Capacity() + 8);
    Bounds& b = s.bounds[id];
    const uint32_t revision = MeshLibrary::Revision(id);
    if (b.revision != revision) {
        b.revision = revision;
        if (const MeshGeometry* g = MeshLibrary::Get(id)) {
            b.centre = 0.5f * (g->boundsMin + g->boundsMax);
            b.radius = 0.5f * glm::length(g->boundsMax - g->boundsMin);
        } else {
            // A missing mesh gets radius 0, which AddMesh drops. The revision is stored too, so
            // the lookup is not repeated until it changes.
            b = Bounds{revision};
        }
    }
    return b;
}

// The order of the tests decides mixed names: one that contains both \"Particles\" and
// \"Emissive\" is Unlit. No material, or an unmatched name, gives Lit.
Shading ShadingOf(const Material* m) {
    if (!m) return Shading::Lit;
    const std::string& shader = m->shader;
    if (shader.rfind("Unlit", 0) == 0 || shader.rfind("UI/", 0) == 0 || shader.find("Particles") != std::string::npos)
        return Shading::Unlit;
    if (shader.find("Emissive") != std::string::npos) return Shading::LitEmissive;
    if (shader == "Nature/Terrain") return Shading::Ground;
    if (shader == "Nature/Road") return Shading::Road;
    return Shading::Lit;
}

// Adds nothing for mesh id 0 or for a mesh without extent. Only the renderer's first material
// counts; without one the draw keeps its default white colour and zero heat.
void AddMesh(Renderer& r, uint32_t mesh, const Mat4& world, int layer) {
    if (mesh == 0) return;
    const Bounds& b = MeshBounds(mesh);
    if (b.radius <= 0.f) return;
    State& s = S();
    MeshCandidate& c = s.meshes.emplace_back();
    const Material* m = r.materials.empty() ? nullptr : &r.materials.front();
    c.draw.model = world;
    c.draw.mesh = mesh;
    c.draw.shading = ShadingOf(m);
    if (m) {
        c.draw.color = Vec4(m->color.r, m->color.g, m->color.b, m->color.a);
        c.draw.heat = m->heat;
    }
    c.centre = Vec3(world * Vec4(b.centre, 1.f));
    // The sphere must enclose the mesh under uneven scale, so the largest axis counts: radius 2
    // scaled by (1, 3, 2) becomes 6.
    const float scale =
        std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    c.radius = b.radius * scale;
    c.overlay = layer == kUiLayer;
    // Alpha alone decides this, with a small margin so that values rounded just below 1 stay
    // opaque.
    c.transparent = c.draw.color.w < 0.999f;
}

// Sorts one object's enabled components into the candidate lists. Types are compared exactly, so a
// class derived from one of these is not picked up without a branch of its own.
void Visit(GameObject* go, const Mat4& world) {
    State& s = S();
    for (const auto& owned : go->Components()) {
        Component* c = owned.get();
        if (!c->enabled()) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(MeshRenderer)) {
            auto* mr = static_cast<MeshRenderer*>(c);
            PrimitiveMesh kind;
            // A mesh name that does not parse as a primitive draws nothing.
            if (ParsePrimitiveMesh(mr->mesh, kind)) AddMesh(*mr, MeshLibrary::Primitive(kind), world, go->layer());
        } else if (type == typeid(TerrainRenderer)) {
            auto* tr = static_cast<TerrainRenderer*>(c);
            AddMesh(*tr, tr->MeshId(), world, go->layer());
        } else if (type == typeid(LineRenderer)) {
            s.lines.push_back(static_cast<LineRenderer*>(c));
        } else if (type == typeid(ParticleSystem)) {
            s.systems.push_back({static_cast<ParticleSystem*>(c), go->GetComponent<ParticleLook>(), world});
        } else if (type == typeid(Camera)) {
            s.cameras.push_back({static_cast<Camera*>(c), world});
        } else if (type == typeid(Light)) {
            const auto* light = static_cast<const Light*>(c);
            if (light->IsPoint()) {
                s.pointLights.emplace_back(light, Vec3(world[3]));
            } else if (!s.light) {
                // The first such light wins; later ones are ignored.
                s.light = light;
                s.lightWorld = world;
            }
        }
    }
}

// Visits a root and its active descendants, parents first, carrying each world matrix along. An
// inactive child is never pushed, which hides its whole subtree. The stack is shared, so Visit
// must not start another walk.
void WalkRoot(GameObject* root) {
    State& s = S();
    s.stack.clear();
    s.stack.emplace_back(root, LocalMatrix(root->transform()));
    while (!s.stack.empty()) {
        // A copy, because pop_back destroys the element and later pushes may move the storage.
        auto [go, world] = s.stack.back();
        s.stack.pop_back();
        Visit(go, world);
        const auto& children = go->transform().Children();
        // Pushed in reverse so that the first child is popped first and siblings are visited in
        // their own order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject* child = (*it)->gameObject();
            if (child->activeSelf()) s.stack.emplace_back(child, world * LocalMatrix(child->transform()));
        }
    }
}

void Walk() {
    State& s = S();
    if (!s.stage.empty()) {
        for (GameObject* root : s.stage)
            if (root->activeSelf()) WalkRoot(root);
        return;
    }
    for (const auto& scene : World::Get().Scenes()) {
        for (const auto& owned : scene->Objects()) {
            GameObject* root = owned.get();
            // Objects with a parent are reached through their root; taking them here as well would
            // draw them twice.
            if (root->transform().Parent() || !root->activeSelf()) continue;
            WalkRoot(root);
        }
    }
}

// Expects the opaque draws first, then the transparent ones already sorted, and `batches` empty.
// Sorting by mesh brings equal meshes together so that they can share a batch.
void Batch(std::vector<MeshDraw>& draws, std::vector<DrawBatch>& batches, size_t opaqueCount) {
    // Ground and road surfaces last, the largest (terrain) first among them: what stands on the
    // ground is drawn before it, so the depth test spares the ground's pixels behind it.
    std::sort(draws.begin(), draws.begin() + std::ptrdiff_t(opaqueCount), [](const MeshDraw& a, const MeshDraw& b) {
        const bool as = IsSurface(a), bs = IsSurface(b);
        if (as != bs) return bs;
        return as ? a.mesh > b.mesh : a.mesh < b.mesh;
    });
    for (size_t i = 0; i < opaqueCount; ++i) {
        const bool surface = IsSurface(draws[i]);
        // Meshes 3, 3, 7 give one batch with first 0 and count 2, then one with first 2 and count
        // 1.
        if (batches.empty() || batches.back().mesh != draws[i].mesh || batches.back().surface != surface) {
            batches.push_back({draws[i].mesh, uint32_t(i), 0, false});
            batches.back().surface = surface;
        }
        ++batches.back().count;
        // One shadow caster makes the whole batch cast, since the flag is kept per batch.
        batches.back().castsShadow = batches.back().castsShadow || CastsShadow(draws[i]);
    }
    // See-through draws keep their far-to-near order; neighbours of one mesh still share a draw
    // (its instances are drawn in order).
    for (size_t i = opaqueCount; i < draws.size(); ++i) {
        // The index test stops the first transparent draw from joining an opaque batch of the same
        // mesh. Meshes 7, 7, 3, 7 make three batches, as merging the last 7 would break the order.
        if (i > opaqueCount && batches.back().mesh == draws[i].mesh) {
            ++batches.back().count;
            continue;
        }
        batches.push_back({draws[i].mesh, uint32_t(i), 1, true});
    }
}

// Culls the candidates of one view and fills its draws and batches. `out` must be empty on entry:
// its size after the loop is taken as the opaque count.
void BuildMeshes(const ViewSetup& view, bool overlay, std::vector<MeshDraw>& out, std::vector<DrawBatch>& batches) {
    State& s = S();
    const Frustum frustum(view.projection * view.view);
    s.transparent.clear();
    for (const MeshCandidate& c : s.meshes) {
        if (c.overlay != overlay || !frustum.Visible(c.centre, c.radius)) continue;
        (c.transparent ? s.transparent : out).push_back(c.draw);
    }
    const size_t opaque = out.size();
    const Vec3 eye = view.position, fwd = view.forward;
    std::sort(s.transparent.begin(), s.transparent.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        // Depth is measured at the model's origin along the view direction, farthest first, so
        // that nearer surfaces blend over farther ones.
        return glm::dot(Vec3(a.model[3]) - eye, fwd) > glm::dot(Vec3(b.model[3]) - eye, fwd);
    });
    out.insert(out.end(), s.transparent.begin(), s.transparent.end());
    Batch(out, batches, opaque);
}

// The effect's material as the backend's screen shader id: looked up by name once per material
// and backend, then read from the effect.
int ResolveShader(const ImageEffect& e) {
    State& s = S();
    ImageEffect::ShaderCache& cache = e.shaderCache;
    // SetBackend raises the generation, so an id found for an earlier backend does not match here
    // and is looked up again.
    if (cache.generation == s.backendGeneration) return cache.id;
    const std::string& name = e.material();
    cache.generation = s.backendGeneration;
    // Both must hold: the backend can draw the shader and the name is in the built-in list.
    // Otherwise the id is -1.
    cache.id = s.backend->HasScreenShader(name) ? ScreenShaderId(name) : -1;
    if (cache.id < 0 && std::find(s.warnedShaders.begin(), s.warnedShaders.end(), name) == s.warnedShaders.end()) {
        s.warnedShaders.push_back(name);
        Log::Warning("Screen material '{}' not found; the image is copied unchanged", name);
    }
    return cache.id;
}

void AddPass(RenderFrame& f, ScreenPassKind kind, const ImageEffect* e) {
    // Passes beyond the array's size are dropped without a message.
    if (f.passCount >= int(f.passes.size())) return;
    ScreenPass& p = f.passes[size_t(f.passCount++)];
    p.kind = kind;
    // Every field is written, since clearing the frame resets only the count and the slot still
    // holds an earlier pass.
    p.mask = true;
    p.strength = 1.f;
    p.color = {1.f, 1.f, 1.f, 1.f};
    p.shader = -1;
    p.frame = Vec4(0.08f, 0.1f, 0.92f, 0.9f);
    if (RectTransform* rt = e ? e->maskRect.Get() : nullptr; rt && f.width > 0 && f.height > 0) {
        Vec3 c[4];
        rt->GetWorldCorners(c);
        // Corners are in pixels and the frame wants fractions: x = 128 on a screen 1280 wide
        // becomes 0.1.
        const float w = float(f.width), h = float(f.height);
        // A rect not laid out yet (its canvas never shown) keeps the frame's own inset.
        if (c[2].x - c[0].x >= 1.f && c[2].y - c[0].y >= 1.f)
            p.frame = Vec4(c[0].x / w, c[0].y / h, c[2].x / w, c[2].y / h);
    }
    // A material overrides the requested kind, so even a night vision effect becomes a custom
    // pass.
    if (e && !e->material().empty()) {
        p.kind = ScreenPassKind::Custom;
        p.shader = ResolveShader(*e);
    }
}

// Picks the effects first and adds them afterwards, so the pass order is fixed whatever the
// component order. For the named kinds the last enabled effect wins. At most five passes result.
void BuildPasses(RenderFrame& f, const GameObject* cameraObject) {
    const ImageEffect *night = nullptr, *gray = nullptr, *glitch = nullptr;
    const ImageEffect* custom[2] = {};
    int customCount = 0;
    for (const auto& owned : cameraObject->Components()) {
        const auto* e = ObjectCast<const ImageEffect>(owned.get());
        if (!e || !e->enabled()) continue;
        switch (e->kind()) {
            case ImageEffectKind::NightVision:
                night = e;
                break;
            case ImageEffectKind::GrayScale:
                gray = e;
                break;
            case ImageEffectKind::Glitch:
                glitch = e;
                break;
            case ImageEffectKind::Other:
                if (!e->material().empty() && customCount < 2) custom[customCount++] = e;
                break;
        }
    }
    if (night) AddPass(f, ScreenPassKind::NightVision, night);
    if (gray) AddPass(f, ScreenPassKind::GrayScale, gray);
    for (int i = 0; i < customCount; ++i) AddPass(f, ScreenPassKind::Custom, custom[i]);
    if (glitch) AddPass(f, ScreenPassKind::Glitch, glitch);
}

// The sun's shadow map covers the ground the camera looks at: a square around where its view
// meets the ground, wide enough for the zoomed-out view, snapped to whole texels so that edges
// do not crawl as the camera turns.
ShadowSetup SunShadow(const ViewSetup& view, const Vec3& lightDirection) {
    constexpr float kMapSize = 512.f;
    ShadowSetup sh;
    const Vec3 dir = glm::normalize(lightDirection);
    if (std::abs(dir.y) < 0.05f) return sh;  // a sun on the horizon casts no usable shadow
    float distance = 120.f;
    // Follows the view down to the plane y = 0: from height 50 with forward.y = -0.5 that is 100
    // units. Level or upward views keep the default of 120.
    if (view.forward.y < -0.05f) distance = std::min(view.position.y / -view.forward.y, 250.f);
    const Vec3 focus = view.position + view.forward * std::max(distance, 10.f);
    const float halfFov = glm::radians(view.fieldOfView) * 0.5f;
    const float radius = math::Clamp(distance * std::tan(halfFov) * 2.2f, 30.f, 200.f);
    // The up vector must not be parallel to the light, or lookAt cannot build its axes.
    const Vec3 up = std::abs(dir.z) < 0.95f ? Vec3(0.f, 0.f, 1.f) : Vec3(1.f, 0.f, 0.f);
    // Looking from the origin makes this a pure rotation. The focus enters through the projection,
    // so the texel grid does not shift as the camera moves.
    Mat4 lightView = glm::lookAt(Vec3(0.f), dir, up);
    sh.texel = 2.f * radius / kMapSize;
    Vec3 c = Vec3(lightView * Vec4(focus, 1.f));
    // Moves the square in whole texels: with radius 128 a texel is 0.5, and x = 10.3 becomes 10.0.
    c.x = std::floor(c.x / sh.texel) * sh.texel;
    c.y = std::floor(c.y / sh.texel) * sh.texel;
    constexpr float kDepth = 300.f;  // towers and aircraft up the sun's way still cast
    // The light looks down -Z, so the focus lies at depth -c.z, and the box reaches kDepth to
    // either side of it.
    const Mat4 projection =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - kDepth, -c.z + kDepth);
    sh.viewProjection = projection * lightView;
    sh.enabled = true;
    return sh;
}

// Up to the frame's limit, the point lights that still shine, nearest the camera first.
void GatherPointLights(RenderFrame& f) {
    State& s = S();
    f.pointLightCount = 0;
    const Vec3 eye = f.view.position;
    auto& lights = s.pointLights;
    // Squared distances sort the same way as distances and save the square roots.
    std::sort(lights.begin(), lights.end(), [&](const auto& a, const auto& b) {
        return glm::dot(a.second - eye, a.second - eye) < glm::dot(b.second - eye, b.second - eye);
    });
    for (const auto& [light, position] : lights) {
        if (f.pointLightCount == RenderFrame::kMaxPointLights) break;
        const float strength = light->IntensityAt(Time::timeAsDouble);
        // A light that is out is skipped before it takes a slot, leaving room for one farther
        // away.
        if (strength <= 0.f) continue;
        PointLightSetup& p = f.pointLights[size_t(f.pointLightCount++)];
        p.position = position;
        p.range = light->range;
        p.color = Vec3(light->color.r, light->color.g, light->color.b) * strength;
    }
}

// Rebuilds the frame from the scene. The candidate lists must be cleared before Walk fills them,
// and the main view must exist before lights, meshes and billboards, which are sorted or culled by
// it.
void Gather() {
    State& s = S();
    RenderFrame& f = s.frame;
    f.Clear();
    f.width = s.width;
    f.height = s.height;
    f.scenePixelBudget = s.scenePixelBudget;
    f.time = Time::unscaledTime;
    f.frame = Time::frameCount;
    s.cameras.clear();
    s.meshes.clear();
    s.systems.clear();
    s.lines.clear();
    s.light = nullptr;
    s.pointLights.clear();
    Walk();
    // Comes before the camera test, so the UI is built even when no camera is active.
    if (s.drawUi) s.ui.Build(UiSystem::DrawList(), f);
    if (s.cameras.empty()) return;
    // By depth, keeping creation order among equals (an insertion sort: few cameras, and
    // std::stable_sort would allocate every frame).
    for (size_t i = 1; i < s.cameras.size(); ++i)
        for (size_t j = i; j > 0 && s.cameras[j].camera->depth < s.cameras[j - 1].camera->depth; --j)
            std::swap(s.cameras[j], s.cameras[j - 1]);

    const CameraCandidate& main = s.cameras.front();
    f.hasCamera = true;
    f.view = ViewFrom(main.world, *main.camera, f.width, f.height);
    if (s.light) {
        const Vec3 dir(s.lightWorld[2]);
        // The light shines along its Z axis. If scale has reduced that axis to zero, the frame
        // keeps its previous direction.
        if (glm::length(dir) > 1e-6f) f.light.direction = glm::normalize(dir);
        f.light.color = s.light->color;
        f.light.intensity = std::max(0.f, s.light->intensity);
    } else {
        f.light = LightSetup{};
    }
    // A scene with a sun is outdoors: a sky and the sun's shadows (menus and stages without
    // one keep their plain background).
    f.drawSky = s.light != nullptr;
    if (s.light && s.light->shadows && f.light.intensity > 0.f) {
        // Each shadow map serves two frames: drawn in frame 10, kept in 11 with redraw off, made
        // anew in 12. A gap between frames forces a new one. The kept matrix must be the one the
        // map was drawn with.
        const bool keep = s.lastShadow.enabled && s.lastShadow.redraw && s.shadowFrame + 1 == Time::frameCount;
        f.shadow = keep ? s.lastShadow : SunShadow(f.view, f.light.direction);
        f.shadow.redraw = !keep;
    } else {
        f.shadow = ShadowSetup{};
    }
    s.lastShadow = f.shadow;
    s.shadowFrame = Time::frameCount;
    GatherPointLights(f);
    BuildMeshes(f.view, false, f.meshes, f.batches);

    for (const LineRenderer* l : s.lines) {
        const auto& p = l->positions;
        const Vec4 c(l->color.r, l->color.g, l->color.b, l->color.a);
        float length = 0.f;
        // The total length comes first, so U can run from 0 to 1 over the whole line: segments of
        // 1 and 3 units get 0 to 0.25 and 0.25 to 1.
        for (size_t i = 0; i + 1 < p.size(); ++i) length += glm::distance(p[i], p[i + 1]);
        float along = 0.f;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            LineDraw d{p[i], p[i + 1], l->width, l->width, c, c, kLineHeat};
            d.startU = length > 0.f ? along / length : 0.f;
            along += glm::distance(p[i], p[i + 1]);
            d.endU = length > 0.f ? along / length : 1.f;
            d.uvOffset = l->textureOffset;
            d.texture = l->texture;
            f.lines.push_back(d);
        }
    }

    for (const ParticleCandidate& p : s.systems)
        s.particles.Emit(*p.system, p.look, p.world, Time::timeAsDouble, f.billboards);
    // Looking through every track each frame would be wasted work; until the next sweep a dead
    // system's track only takes up memory.
    if (Time::frameCount % 120 == 0) s.particles.Sweep();
    // Moves alpha billboards to the front and leaves additive ones at the end. Only the alpha part
    // is sorted, because adding light gives the same sum in any order.
    auto additive = std::partition(f.billboards.begin(), f.billboards.end(),
                                   [](const BillboardDraw& b) { return b.blend == BillboardBlend::Alpha; });
    f.additiveBillboards = int(f.billboards.end() - additive);
    const Vec3 eye = f.view.position, fwd = f.view.forward;
    std::sort(f.billboards.begin(), additive, [&](const BillboardDraw& a, const BillboardDraw& b) {
        return glm::dot(a.position - eye, fwd) > glm::dot(b.position - eye, fwd);
    });

    BuildPasses(f, main.camera->gameObject());

    // The camera of highest depth becomes the overlay, and any in between are ignored. With a
    // single camera, meshes on the UI layer are not drawn.
    if (s.cameras.size() > 1) {
        const CameraCandidate& overlay = s.cameras.back();
        f.hasOverlay = true;
        f.overlayView = ViewFrom(overlay.world, *overlay.camera, f.width, f.height);
        // Keeps the overlay from wiping the main image beneath it.
        f.overlayView.clearColor = false;
        BuildMeshes(f.overlayView, true, f.overlayMeshes, f.overlayBatches);
    }
}

float MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    State& s = S();
    // Null selects the null backend, so the other methods can use the pointer without a test.
    s.backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    s.warnedShaders.clear();
    ++s.backendGeneration;
    for (std::string_view name : BuiltInScreenShaders())
        if (s.backend->HasScreenShader(name)) ShaderRegistry::Register(name);
}

RenderBackend& RenderSystem::backend() {
    return *S().backend;
}

void RenderSystem::Install() {
    State& s = S();
    // Calling this again is harmless. The engine is asked as well, since a stored id may belong to
    // a hook it no longer has.
    if (s.hook && Engine::HasHook(s.hook)) return;
    s.hook = Engine::AddHook(FrameHook::Render, [] { RenderNow(); });
}

void RenderSystem::Uninstall() {
    State& s = S();
    if (s.hook) Engine::RemoveHook(s.hook);
    s.hook = 0;
}

void RenderSystem::SetViewport(int width, int height) {
    // At least one pixel each way, which keeps the divisions by size valid.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

int RenderSystem::width() {
    return S().width;
}
int RenderSystem::height() {
    return S().height;
}

// Gathers, draws and times one frame. Stats start afresh each time; only the frame count carries
// over.
void RenderSystem::RenderNow() {
    State& s = S();
    const auto t0 = std::chrono::steady_clock::now();
    Gather();
    RenderStats stats;
    stats.frames = s.stats.frames + 1;
    // Without an earlier frame there is no start time to measure from, so the value stays 0, also
    // after Reset.
    if (s.stats.frames > 0) stats.frameMs = std::chrono::duration<float, std::milli>(t0 - s.lastFrameStart).count();
    s.lastFrameStart = t0;
    stats.gatherMs = MsSince(t0);
    const auto t1 = std::chrono::steady_clock::now();
    s.backend->Render(s.frame, stats);
    stats.submitMs = MsSince(t1);
    s.stats = stats;
    if (!s.pendingScreenshot.empty()) {
        const std::string path = std::move(s.pendingScreenshot);
        // A moved-from string has no guaranteed contents. Clearing it before the save also means
        // that a failed screenshot is not tried again each frame.
        s.pendingScreenshot.clear();
        SaveScreenshot(path);
    }
}

const RenderStats& RenderSystem::stats() {
    return S().stats;
}
const RenderFrame& RenderSystem::lastFrame() {
    return S().frame;
}

// Holds one request: a second before the next frame replaces the first, and an empty path cancels
// it.
void RenderSystem::RequestScreenshot(std::string path) {
    S().pendingScreenshot = std::move(path);
}
bool RenderSystem::HasPendingScreenshot() {
    return !S().pendingScreenshot.empty();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!S().backend->ReadPixels(rgba, w, h)) {
        Log::Warning("Screenshot {}: the {} renderer has no pixels to read", path, S().backend->Name());
        return false;
    }
    // The backend returns rows bottom first, which the last field tells the encoder.
    if (!WritePng(path, PngImage{w, h, 4, rgba.data(), true})) return false;
    Log::Info("Screenshot written to {} ({} x {})", path, w, h);
    return true;
}

ViewSetup RenderSystem::MakeView(const Camera& camera) {
    return ViewFrom(CameraWorld(camera), camera, width(), height());
}

Vec3 RenderSystem::WorldToViewportPoint(const Camera& camera, const Vec3& world) {
    // Markers and arrows ask for many points through the same camera in a frame: the view is
    // built again only when the camera, its pose, its lens or the screen has changed.
    // The pose is read from the stamps of the camera's Transform and its parents, not worked out.
    static constexpr int kChain = 16;
    struct Cached {
        ObjectHandle camera;
        uint64_t stamps[kChain] = {};
        int depth = -1;  // -1: nothing cached (or a chain too deep to keep)
        float fieldOfView = 0.f, nearClip = 0.f, farClip = 0.f, orthographicSize = 0.f;
        bool orthographic = false;
        int width = 0, height = 0;
        ViewSetup view;
        Mat4 viewProjection{1.f};
    };
    static Cached c;
    // Cheap field comparisons come first; the parent chain is walked only if they all match.
    bool same = c.depth >= 0 && c.camera == camera.Handle() && c.fieldOfView == camera.fieldOfView &&
                c.orthographic == camera.orthographic && c.orthographicSize == camera.orthographicSize &&
                c.nearClip == camera.nearClipPlane && c.farClip == camera.farClipPlane && c.width == width() &&
                c.height == height();
    int links = 0;
    for (const Transform* t = &camera.transform(); t && same; t = t->Parent(), ++links)
        same = links < c.depth && t->Stamp() == c.stamps[links];
    // Catches a shortened chain: with 3 stamps cached and 2 transforms now, those two could match
    // while the parent is gone.
    same = same && links == c.depth;
    if (!same) {
        c.depth = 0;
        for (const Transform* t = &camera.transform(); t; t = t->Parent()) {
            if (c.depth == kChain) {
                // Marks the cache as unusable, so a camera nested deeper than kChain rebuilds its
                // view on every call.
                c.depth = -1;
                break;
            }
            c.stamps[c.depth++] = t->Stamp();
        }
        c.camera = camera.Handle();
        c.fieldOfView = camera.fieldOfView;
        c.orthographic = camera.orthographic;
        c.orthographicSize = camera.orthographicSize;
        c.nearClip = camera.nearClipPlane;
        c.farClip = camera.farClipPlane;
        c.width = width();
        c.height = height();
        c.view = MakeView(camera);
        c.viewProjection = c.view.projection * c.view.view;
    }
    const ViewSetup& v = c.view;
    // Dividing by w gives -1 to 1 across the screen, which maps to 0 to 1: an x of 0.5 becomes
    // 0.75.
    const Vec4 clip = c.viewProjection * Vec4(world, 1.f);
    const float depth = glm::dot(world - v.position, v.forward);
    // A point in the plane of the eye has no projection; the screen centre is returned with its
    // depth instead of dividing by zero.
    if (std::abs(clip.w) < 1e-8f) return {0.5f, 0.5f, depth};
    // Behind the camera the projected point mirrors; callers look at z to tell.
    return {0.5f + 0.5f * clip.x / clip.w, 0.5f + 0.5f * clip.y / clip.w, depth};
}

// Pixels from the bottom left; z stays the distance along the view, negative behind the camera.
Vec3 RenderSystem::WorldToScreenPoint(const Camera& camera, const Vec3& world) {
    const Vec3 v = WorldToViewportPoint(camera, world);
    return {v.x * float(width()), v.y * float(height()), v.z};
}

void RenderSystem::SetFonts(std::shared_ptr<const FontCollection> fonts) {
    S().ui.SetFonts(std::move(fonts));
}

// Gives the batcher and the text measurer the same fonts, so that text is laid out with the widths
// it is drawn with. On failure the fonts in use stay, and `error` is filled in if given.
bool RenderSystem::LoadFonts(std::string* error) {
    std::string why;
    std::shared_ptr<const FontCollection> fonts = FontCollection::LoadDefault(FontLocator(), &why);
    if (!fonts) {
        Log::Error("UI fonts: {}", why);
        if (error) *error = why;
        return false;
    }
    SetFonts(fonts);
    InstallTextMeasure(std::move(fonts));
    return true;
}

bool RenderSystem::HasFonts() {
    return S().ui.hasFonts();
}

void RenderSystem::SetDrawUi(bool on) {
    S().drawUi = on;
}

// Copies the pointers, not the objects. An empty span goes back to drawing the scenes.
void RenderSystem::SetStage(std::span<GameObject* const> roots) {
    S().stage.assign(roots.begin(), roots.end());
}

void RenderSystem::SetScenePixelBudget(int pixels) {
    S().scenePixelBudget = std::max(0, pixels);
}

UiBatcher& RenderSystem::ui() {
    return S().ui;
}

// Drops per-run data but keeps the backend, hook, viewport and pixel budget. Clearing the
// particles restarts their play counter, so the next run draws the same seeds.
void RenderSystem::Reset() {
    State& s = S();
    s.ui.Clear();
    s.particles.Clear();
    s.pendingScreenshot.clear();
    s.frame.Clear();
    s.stats = {};
    s.stage.clear();
}

}  // namespace engine
