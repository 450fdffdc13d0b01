// Opens the window and draws a small battlefield through the real renderer: terrain, buildings,
// vehicles (one hot), a laser beam, smoke and explosions, under the drone camera's night vision.
//
//   overhawk_render_demo [--width W] [--height H] [--seconds S] [--effect none|nightvision|
//                        grayscale|glitch|monitor] [--screenshot PATH] [--after-seconds T]
//                        [--hidden] [--vsync] [--gles] [--crowd N]
//
// Keys while it runs: N night vision, G gray scale, L glitch, M monitor, F11 fullscreen.
// It prints the frame's draw calls and the average frame time when it ends.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/gl/GlRenderBackend.h"

using namespace engine;

namespace {

struct DemoOptions {
    int width = 1280, height = 720;
    double seconds = 6.0;
    std::string effect = "nightvision";
    std::string screenshot;
    double afterSeconds = 2.0;
    bool hidden = false;
    bool vsync = false;
    bool gles = false;
    int crowd = 0;  // extra vehicles, to see how drawing scales
};

bool Parse(int argc, char** argv, DemoOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--hidden") {
            o.hidden = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--vsync") {
            o.vsync = true;
        } else if (a == "--crowd" && (v = value())) {
            o.crowd = std::atoi(v);
        } else if ((a == "--width" || a == "--height" || a == "--seconds" || a == "--effect" || a == "--screenshot" ||
                    a == "--after-seconds") &&
                   (v = value())) {
            if (a == "--width") o.width = std::atoi(v);
            if (a == "--height") o.height = std::atoi(v);
            if (a == "--seconds") o.seconds = std::atof(v);
            if (a == "--effect") o.effect = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--after-seconds") o.afterSeconds = std::atof(v);
        } else {
            std::fprintf(stderr, "overhawk_render_demo: bad argument '%s'\n", a.c_str());
            return false;
        }
    }
    return o.width > 0 && o.height > 0;
}

float Hash2(int x, int z) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xffff) / 65535.f;
}

constexpr int kGrid = 96;
constexpr float kCell = 2.5f;
const Vec3 kGroundOrigin{-kGrid * kCell / 2, 0, -20};

float HeightAt(float x, float z) {
    return 6.f * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 2.5f * std::sin(x * 0.07f + z * 0.05f) +
           0.4f * Hash2(int(x), int(z)) - 4.f;
}

// Ground height under a world point (the smooth part: good enough to stand things on).
float Ground(float x, float z) {
    const float lx = x - kGroundOrigin.x, lz = z - kGroundOrigin.z;
    return 6.f * std::sin(lx * 0.021f) * std::cos(lz * 0.017f) + 2.5f * std::sin(lx * 0.07f + lz * 0.05f) - 3.8f;
}

Vec3 On(float x, float y, float z) { return {x, Ground(x, z) + y, z}; }

MeshRenderer* Mesh(const char* kind, const Vec3& at, const Vec3& scale, Color color, float heat = 0.f,
                   const Vec3& euler = Vec3(0.f), Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(kind, parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = kind;
    Material m;
    m.color = color;
    m.heat = heat;
    if (heat > 0.f) m.shader = "Mobile/Diffuse_Emissive";
    r->SetMaterial(m);
    return r;
}

GameObject* Vehicle(const Vec3& at, float yaw, Color body, float heat) {
    GameObject* root = GameObject::Create("Vehicle");
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles({0, yaw, 0});
    Mesh("Box", {0, 0.6f, 0}, {2.2f, 1.f, 4.5f}, body, heat, {}, &root->transform());
    Mesh("Box", {0, 1.4f, -0.6f}, {1.4f, 0.7f, 1.8f}, body, heat * 0.6f, {}, &root->transform());
    for (float sx : {-1.1f, 1.1f})
        for (float sz : {-1.4f, 1.4f})
            Mesh("Cylinder", {sx, 0.4f, sz}, {0.8f, 0.15f, 0.8f}, {0.08f, 0.08f, 0.08f, 1}, heat * 0.8f, {0, 0, 90},
                 &root->transform());
    return root;
}

ParticleSystem* Effect(const char* preset, const Vec3& at, bool loop) {
    GameObject* go = GameObject::Create(preset);
    go->transform().SetPosition(at);
    go->AddComponent<ParticleLook>()->preset = preset;
    auto* p = go->AddComponent<ParticleSystem>();
    p->loop = loop;
    p->duration = loop ? 1.f : 0.2f;
    p->Play();
    return p;
}

struct DemoScene {
    Camera* camera = nullptr;
    std::vector<ParticleSystem*> blasts;
    LineRenderer* laser = nullptr;
    GameObject* target = nullptr;
};

DemoScene Build(int crowd) {
    DemoScene s;
    GameObject* camObject = GameObject::Create("Drone Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 38, -55});
    camObject->transform().SetEulerAngles({28, 0, 0});
    s.camera = camObject->AddComponent<Camera>();
    s.camera->fieldOfView = 55.f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({48, -35, 0});
    sun->AddComponent<Light>()->intensity = 1.05f;

    std::vector<float> heights;
    heights.reserve(kGrid * kGrid);
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x) heights.push_back(HeightAt(float(x) * kCell, float(z) * kCell));
    auto* ground = GameObject::Create("Ground")->AddComponent<TerrainRenderer>();
    ground->transform().SetPosition(kGroundOrigin);
    ground->SetHeights(kGrid, kGrid, {kCell, kCell}, std::move(heights));
    Material soil;
    soil.color = {0.46f, 0.5f, 0.34f, 1};
    ground->SetMaterial(soil);

    // A village: blocks of houses with flat roofs, a water tower, a few trees.
    for (int i = 0; i < 18; ++i) {
        const float x = -40.f + float(i % 6) * 14.f + Hash2(i, 3) * 4.f;
        const float z = 25.f + float(i / 6) * 16.f + Hash2(i, 7) * 4.f;
        const float h = 3.f + Hash2(i, 11) * 5.f;
        const float tone = 0.55f + 0.3f * Hash2(i, 5);
        Mesh("Box", On(x, h / 2 - 1.f, z), {6.f + 3.f * Hash2(i, 2), h, 6.f}, {tone, tone * 0.93f, tone * 0.82f, 1}, 0.f,
             {0, Hash2(i, 9) * 30.f - 15.f, 0});
    }
    Mesh("Cylinder", On(30, 5, 40), {2.5f, 6, 2.5f}, {0.6f, 0.6f, 0.62f, 1});
    Mesh("Sphere", On(30, 12, 40), {6, 5, 6}, {0.7f, 0.7f, 0.72f, 1});
    for (int i = 0; i < 24; ++i) {
        const float x = -60.f + Hash2(i, 21) * 120.f, z = -10.f + Hash2(i, 23) * 90.f;
        Mesh("Cylinder", On(x, 0.8f, z), {0.4f, 1.2f, 0.4f}, {0.35f, 0.25f, 0.15f, 1});
        Mesh("Cone", On(x, 3.5f, z), {3.f, 4.f, 3.f}, {0.2f, 0.38f, 0.18f, 1});
    }
    // A convoy: the lead truck's engine is running hot.
    s.target = Vehicle(On(-8, 0, 8), 20, {0.35f, 0.38f, 0.3f, 1}, 0.95f);
    Vehicle(On(-14, 0, 0), 20, {0.35f, 0.38f, 0.3f, 1}, 0.4f);
    Vehicle(On(12, 0, 12), -60, {0.3f, 0.3f, 0.34f, 1}, 0.f);
    // Soldiers: warm bodies.
    for (int i = 0; i < 8; ++i)
        Mesh("Capsule", On(2.f + float(i) * 1.6f, 0.9f, -2.f + Hash2(i, 31) * 3.f), {0.5f, 0.9f, 0.5f},
             {0.4f, 0.36f, 0.25f, 1}, 0.85f);

    for (int i = 0; i < crowd; ++i) {
        const float x = -45.f + float(i % 20) * 4.5f, z = -5.f + float(i / 20) * 7.f;
        Vehicle(On(x, 0, z), float(i * 37 % 360), {0.32f, 0.34f, 0.3f, 1}, (i % 3) * 0.4f);
    }

    s.laser = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    s.laser->color = {1.f, 0.15f, 0.1f, 0.9f};
    s.laser->width = 0.1f;

    Effect("Smoke", On(20, 1, 30), true);
    s.blasts.push_back(Effect("Explosion", On(25, 1, 22), false));
    s.blasts.push_back(Effect("WaterImpact", On(-30, 0, 10), false));
    return s;
}

void SetEffect(Camera* cam, const std::string& effect) {
    for (const char* name : {"NightVision", "GrayScale", "Glitch", "ScreenMaterial"})
        if (ImageEffect* e = ImageEffect::Find(cam->gameObject(), name)) e->SetEnabled(false);
    auto turnOn = [&](const char* name, const char* material = "") {
        ImageEffect* e = ImageEffect::Find(cam->gameObject(), name);
        if (!e) {
            e = cam->gameObject()->AddComponent<ImageEffect>();
            e->effect = name;
            e->material = material;
        }
        e->SetEnabled(true);
    };
    if (effect == "nightvision") turnOn("NightVision");
    if (effect == "grayscale") turnOn("GrayScale");
    if (effect == "glitch") turnOn("Glitch");
    if (effect == "monitor") turnOn("ScreenMaterial", "Screen/Monitor");
}

}  // namespace

int main(int argc, char** argv) {
    DemoOptions o;
    if (!Parse(argc, argv, o)) return 2;
    WindowOptions wo;
    wo.title = "Overhawk render demo";
    wo.width = o.width;
    wo.height = o.height;
    wo.hidden = o.hidden;
    wo.vsync = o.vsync;
    wo.preferGles = o.gles;
    wo.highDpi = false;  // the figures are for exactly W x H pixels
    auto window = Window::Create(wo);
    if (!window) return 1;
    auto backend = gl::CreateGlRenderBackend();
    if (!backend) return 1;
    RenderSystem::SetBackend(std::move(backend));

    Engine::Reset(1);
    Input::Install();
    RenderSystem::Install();
    DemoScene scene = Build(o.crowd);
    SetEffect(scene.camera, o.effect);

    const float dt = 1.f / 60.f;
    double wallTotal = 0.0, gatherTotal = 0.0, submitTotal = 0.0;
    int frames = 0;
    bool shot = o.screenshot.empty();
    const double start = Window::Now();
    while (!Engine::QuitRequested() && Time::unscaledTime < o.seconds) {
        const double t0 = Window::Now();
        window->PumpEvents();
        for (auto [key, effect] : {std::pair{"N", "nightvision"}, {"G", "grayscale"}, {"L", "glitch"}, {"M", "monitor"}})
            if (Input::GetButtonDown(key)) SetEffect(scene.camera, effect);
        RenderSystem::SetViewport(window->drawableWidth(), window->drawableHeight());

        // The drone drifts; the laser holds on the hot truck; blasts go off in turn.
        const float t = Time::time;
        scene.camera->transform().SetPosition({18.f * std::sin(t * 0.15f), 38.f, -55.f});
        scene.camera->transform().LookAt(scene.target->transform().Position() + Vec3(0, -6, 10));
        scene.laser->SetPosition(0, scene.camera->transform().Position() + Vec3(0.8f, -1.5f, 0));
        scene.laser->SetPosition(1, scene.target->transform().Position() + Vec3(0, 1.2f, 0));
        if (frames % 90 == 45) scene.blasts[size_t(frames / 90) % scene.blasts.size()]->Play();

        if (!shot && Time::unscaledTime + dt >= o.afterSeconds) {
            RenderSystem::RequestScreenshot(o.screenshot);
            shot = true;
        }
        Engine::Step(dt);
        window->Present();
        const double frame = Window::Now() - t0;
        if (frames >= 10) {  // skip shader and buffer warm-up
            wallTotal += frame;
            gatherTotal += RenderSystem::stats().gatherMs;
            submitTotal += RenderSystem::stats().submitMs;
        }
        ++frames;
    }
    const RenderStats& s = RenderSystem::stats();
    const int measured = std::max(1, frames - 10);
    std::printf(
        "frames %d in %.2f s at %d x %d: %.2f ms per frame (gather %.2f ms, submit %.2f ms); last frame: %d draw calls, "
        "%d batches, %d mesh instances, %d triangles, %d lines, %d particles, %d screen passes\n",
        frames, Window::Now() - start, window->drawableWidth(), window->drawableHeight(), 1000.0 * wallTotal / measured,
        gatherTotal / measured, submitTotal / measured, s.drawCalls, s.batches, s.meshInstances, s.triangles, s.lines,
        s.billboards, s.screenPasses);
    RenderSystem::SetBackend(nullptr);
    Engine::Reset(0);
    return 0;
}
