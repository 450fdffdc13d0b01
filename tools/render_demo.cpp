// Opens the window and draws a small battlefield through the real renderer: terrain, buildings,
// vehicles (one hot), a laser beam, smoke and explosions, under the drone camera's night vision,
// with a battle-like HUD over it (a portrait 1080 x 1920 canvas: goal and protection bars,
// compass, weapon buttons with radial reload dials and ammo counts, support buttons, Persian
// messages, off-screen arrows) and health bars with labels over the vehicles.
//
//   overhawk_render_demo [--width W] [--height H] [--seconds S] [--effect none|nightvision|
//                        grayscale|glitch|monitor] [--screenshot PATH] [--after-seconds T]
//                        [--hidden] [--vsync] [--gles] [--crowd N] [--no-ui]
//                        [--no-scene]   (the HUD alone over the cleared sky: what the UI costs)
//
// Keys while it runs: N night vision, G gray scale, L glitch, M monitor, F11 fullscreen.
// It prints the frame's draw calls and the average frame time when it ends.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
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
#include "engine/render/RenderClasses.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Defaults for a run without arguments. The times are in seconds of engine time, and a screenshot
// needs afterSeconds to fall within seconds, because the loop stops there.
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
    bool ui = true;
    bool scene = true;
};

// Fills o from the command line and returns false for an unknown option, a missing value or a
// window size that is not positive. Numbers go through atoi and atof, so unreadable text counts as
// 0: that rejects a width, while for the seconds it ends the run before the first frame. The
// effect's name is not checked here; SetEffect treats an unknown one as none.
bool Parse(int argc, char** argv, DemoOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, or gives null at the end of the line. It is
        // called only after the option's name has matched, so a flag does not swallow its
        // neighbour, and a null falls through to the error branch.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--hidden") {
            o.hidden = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--no-scene") {
            o.scene = false;
        } else if (a == "--no-ui") {
            o.ui = false;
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

// A repeatable pseudo-random value from 0 to 1 for a pair of integers, so the scene is the same in
// every run. The unsigned arithmetic wraps around by design, and the low 16 bits are scaled by
// 65535, which makes both ends reachable.
float Hash2(int x, int z) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xffff) / 65535.f;
}

// 96 samples a side, 2.5 units apart. The origin is the first sample's corner, so the ground runs
// from -120 to 117.5 in x and from -20 to 217.5 in z.
constexpr int kGrid = 96;
constexpr float kCell = 2.5f;
const Vec3 kGroundOrigin{-kGrid * kCell / 2, 0, -20};

// Height in the terrain's own coordinates, counted from its origin corner: broad hills, a shorter
// ripple and up to 0.4 of noise per sample, lowered by 4. Ground repeats the two waves, so a
// change to them belongs in both places.
float HeightAt(float x, float z) {
    return 6.f * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 2.5f * std::sin(x * 0.07f + z * 0.05f) +
           0.4f * Hash2(int(x), int(z)) - 4.f;
}

// Ground height under a world point (the smooth part: good enough to stand things on).
float Ground(float x, float z) {
    // HeightAt works from the terrain's corner, so the world point is moved there first.
    const float lx = x - kGroundOrigin.x, lz = z - kGroundOrigin.z;
    // The -3.8 is HeightAt's -4 plus 0.2, the middle of its noise. At a sample point the result is
    // therefore within 0.2 of the drawn ground.
    return 6.f * std::sin(lx * 0.021f) * std::cos(lz * 0.017f) + 2.5f * std::sin(lx * 0.07f + lz * 0.05f) - 3.8f;
}

// Here y is the height above the ground at that spot, not a world height.
Vec3 On(float x, float y, float z) {
    return {x, Ground(x, z) + y, z};
}

// Creates one object with a mesh; kind serves as both the object's name and the mesh to draw.
// Position, angles and scale are relative to the parent, or to the world when there is none.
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
    // Only warm objects get the emissive shader. With heat at 0 the material keeps its default
    // one.
    if (heat > 0.f) m.shader = "Mobile/Diffuse_Emissive";
    r->SetMaterial(m);
    return r;
}

// Builds a vehicle from six meshes under one root, so that moving or turning the root carries them
// along. The cab and wheels are cooler than the body: a heat of 0.95 gives 0.57 for the cab and
// 0.76 for the wheels.
GameObject* Vehicle(const Vec3& at, float yaw, Color body, float heat) {
    GameObject* root = GameObject::Create("Vehicle");
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles({0, yaw, 0});
    Mesh("Box", {0, 0.6f, 0}, {2.2f, 1.f, 4.5f}, body, heat, {}, &root->transform());
    Mesh("Box", {0, 1.4f, -0.6f}, {1.4f, 0.7f, 1.8f}, body, heat * 0.6f, {}, &root->transform());
    // Wheels at the four corners. The cylinder stands upright by default, and 90 degrees about z
    // lays its axis across the vehicle.
    for (float sx : {-1.1f, 1.1f})
        for (float sz : {-1.4f, 1.4f})
            Mesh("Cylinder", {sx, 0.4f, sz}, {0.8f, 0.15f, 0.8f}, {0.08f, 0.08f, 0.08f, 1}, heat * 0.8f, {0, 0, 90},
                 &root->transform());
    return root;
}

// Starts a particle effect at once. A looping one keeps going by itself; a burst lasts 0.2 seconds
// and needs another Play on the returned system to go off again.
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

// What the main loop moves or triggers after the build. The pointers do not own anything: the
// objects belong to the engine's scene and go with it at the final reset.
struct DemoScene {
    Camera* camera = nullptr;
    std::vector<ParticleSystem*> blasts;
    LineRenderer* laser = nullptr;
    GameObject* target = nullptr;
    std::vector<GameObject*> units;  // with health bars
};

// Builds the whole battlefield and returns the parts that change later. The positions come from
// fixed numbers and Hash2, so two runs with the same crowd give the same picture.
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
    // Row by row, with x running fastest, in world units from the terrain's corner.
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
        // Six columns 14 apart and three rows 16 apart, each shifted by up to 4. House 7 is in
        // column 1 of row 1, so its x lies between -26 and -22 and its z between 41 and 45. The
        // second argument of Hash2 gives each property its own value.
        const float x = -40.f + float(i % 6) * 14.f + Hash2(i, 3) * 4.f;
        const float z = 25.f + float(i / 6) * 16.f + Hash2(i, 7) * 4.f;
        const float h = 3.f + Hash2(i, 11) * 5.f;
        const float tone = 0.55f + 0.3f * Hash2(i, 5);
        // The centre sits at half the height less 1, which sinks the base one unit into the ground
        // so that a slope does not leave it hanging. A house of height 6 reaches from -1 to 5.
        Mesh("Box", On(x, h / 2 - 1.f, z), {6.f + 3.f * Hash2(i, 2), h, 6.f}, {tone, tone * 0.93f, tone * 0.82f, 1},
             0.f, {0, Hash2(i, 9) * 30.f - 15.f, 0});
    }
    Mesh("Cylinder", On(30, 5, 40), {2.5f, 6, 2.5f}, {0.6f, 0.6f, 0.62f, 1});
    Mesh("Sphere", On(30, 12, 40), {6, 5, 6}, {0.7f, 0.7f, 0.72f, 1});
    for (int i = 0; i < 24; ++i) {
        // Scattered over x from -60 to 60 and z from -10 to 80. Trunk and crown share the point.
        const float x = -60.f + Hash2(i, 21) * 120.f, z = -10.f + Hash2(i, 23) * 90.f;
        Mesh("Cylinder", On(x, 0.8f, z), {0.4f, 1.2f, 0.4f}, {0.35f, 0.25f, 0.15f, 1});
        Mesh("Cone", On(x, 3.5f, z), {3.f, 4.f, 3.f}, {0.2f, 0.38f, 0.18f, 1});
    }
    // A convoy: the lead truck's engine is running hot.
    s.target = Vehicle(On(-8, 0, 8), 20, {0.35f, 0.38f, 0.3f, 1}, 0.95f);
    // The target is also the first unit, so it gets a health bar like the other two.
    s.units = {s.target, Vehicle(On(-14, 0, 0), 20, {0.35f, 0.38f, 0.3f, 1}, 0.4f),
               Vehicle(On(12, 0, 12), -60, {0.3f, 0.3f, 0.34f, 1}, 0.f)};
    // Soldiers: warm bodies.
    for (int i = 0; i < 8; ++i)
        Mesh("Capsule", On(2.f + float(i) * 1.6f, 0.9f, -2.f + Hash2(i, 31) * 3.f), {0.5f, 0.9f, 0.5f},
             {0.4f, 0.36f, 0.25f, 1}, 0.85f);

    // Rows of 20 vehicles, with heat cycling through 0, 0.4 and 0.8. Number 23 is in column 3 of
    // row 1, at x = -31.5 and z = 2, turned by 131 degrees. They are not added to units, so the
    // crowd adds meshes but no health bars.
    for (int i = 0; i < crowd; ++i) {
        const float x = -45.f + float(i % 20) * 4.5f, z = -5.f + float(i / 20) * 7.f;
        Vehicle(On(x, 0, z), float(i * 37 % 360), {0.32f, 0.34f, 0.3f, 1}, (i % 3) * 0.4f);
    }

    // Only the look is set here. The main loop places both ends of the beam every frame.
    s.laser = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    s.laser->color = {1.f, 0.15f, 0.1f, 0.9f};
    s.laser->width = 0.1f;

    // The smoke loops, so its pointer is not kept.
    Effect("Smoke", On(20, 1, 30), true);
    // The main loop picks from this list with a modulo, so it must not be empty.
    s.blasts.push_back(Effect("Explosion", On(25, 1, 22), false));
    s.blasts.push_back(Effect("WaterImpact", On(-30, 0, 10), false));
    return s;
}

// ---- The HUD ----------------------------------------------------------------------------

RectTransform* UiNode(const char* name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point, size is the full size and pos is the pivot's distance from
    // that point. Anchor and pivot (1, 0) with position (-40, 40) put an element 40 units in from
    // the lower-right corner.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* UiImage(RectTransform* rt, const char* sprite, Color color) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

Text* UiText(RectTransform* rt, const char* text, int size, TextAnchor alignment, Color color = {1, 1, 1, 1}) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = alignment;
    t->color = color;
    // Labels stay out of raycasts, so the image behind them is what the pointer meets.
    t->raycastTarget = false;
    return t;
}

// The HUD parts kept after the build, mainly for AnimateHud. They are plain pointers into the
// scene, and without the UI they stay empty or null, so AnimateHud may run only after BuildHud.
struct Hud {
    std::vector<Image*> dials;
    std::vector<Text*> ammo;
    Image* protection = nullptr;
    Text* goal = nullptr;
    CanvasGroup* message = nullptr;
    std::vector<RectTransform*> arrows;
    std::vector<Image*> healthFills;
};

// Lays out the HUD on its own canvas and hangs one small canvas over each unit. Siblings draw in
// the order they are created, so backgrounds have to come before the fills and labels on top of
// them.
Hud BuildHud(const std::vector<GameObject*>& units) {
    Hud h;
    GameObject* root = GameObject::Create("HUD");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();  // 1080 x 1920 reference
    Transform* t = &root->transform();
    const Color panel{0.1f, 0.12f, 0.14f, 0.75f}, amber{1.f, 0.72f, 0.2f, 1.f};

    // Top: goal progress and the protected unit's health.
    RectTransform* top = UiNode("Top", t, {0.5f, 1.f}, {0.5f, 1.f}, {0, -30}, {900, 150});
    UiImage(top, "ui/panel", panel);
    h.goal = UiText(UiNode("Goal", &top->transform(), {1, 1}, {1, 1}, {-30, -10}, {400, 70}), "اهداف: ۴۰٪", 44,
                    TextAnchor::MiddleRight);
    RectTransform* bar = UiNode("Protection", &top->transform(), {0.5f, 0.f}, {0.5f, 0.f}, {0, 20}, {820, 36});
    UiImage(bar, "ui/health_bar", {0.2f, 0.2f, 0.2f, 0.9f});
    // The fill is 10 units smaller than the bar both ways and centred, which leaves a border of 5
    // around it.
    h.protection = UiImage(UiNode("Fill", &bar->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {810, 26}), "",
                           {0.2f, 0.85f, 0.35f, 1});
    h.protection->type = ImageType::Filled;
    h.protection->fillMethod = FillMethod::Horizontal;
    UiText(UiNode("Protect", &top->transform(), {0, 1}, {0, 1}, {30, -10}, {420, 70}),
           "<color=#ffcc66>محافظت</color> ۱۰۰", 40, TextAnchor::MiddleLeft);

    // Compass letters on a circle, top left.
    RectTransform* compass = UiNode("Compass", t, {0, 1}, {0.5f, 0.5f}, {170, -300}, {220, 220});
    UiImage(compass, "ui/compass_ring", {1, 1, 1, 0.5f});
    const char* letters[4] = {"ش", "ق", "ج", "غ"};
    for (int i = 0; i < 4; ++i) {
        // Quarter turns clockwise from the top, since x uses the sine and y the cosine: letter 0
        // is at (0, 80) and letter 1 at (80, 0).
        const float a = float(i) * 1.5708f;
        UiText(UiNode("Letter", &compass->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                      {80.f * std::sin(a), 80.f * std::cos(a)}, {60, 60}),
               letters[i], 40, TextAnchor::MiddleCenter);
    }

    // Weapon buttons with reload dials and ammo, bottom right.
    const char* names[3] = {"تکاوران", "هایدرا", "هلفایر"};
    for (int i = 0; i < 3; ++i) {
        // The buttons stack upwards from 40 in steps of 250. At a height of 230 that leaves a gap
        // of 20.
        RectTransform* b = UiNode("Weapon", t, {1, 0}, {1, 0}, {-40, 40.f + float(i) * 250.f}, {230, 230});
        UiImage(b, "ui/weapon_button", panel);
        Image* dial = UiImage(UiNode("Dial", &b->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {150, 150}),
                              "ui/reload_ring", amber);
        dial->type = ImageType::Filled;
        dial->fillMethod = FillMethod::Radial360;
        // The dial lies over the button's image and would otherwise catch the pointer first.
        dial->raycastTarget = false;
        h.dials.push_back(dial);
        UiText(UiNode("Name", &b->transform(), {0.5f, 0.f}, {0.5f, 0.f}, {0, 10}, {220, 60}), names[i], 36,
               TextAnchor::MiddleCenter);
        // Pushed in the same order as the dials, so one index means the same weapon in both lists.
        // The count has the dial's centre.
        h.ammo.push_back(UiText(UiNode("Ammo", &b->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {150, 70}), "30",
                                48, TextAnchor::MiddleCenter, amber));
    }
    // Support buttons in two rows, bottom left; view buttons above them.
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows, 170 apart. Slot 4 is in column 1 of row 1, at (210, 210).
        // The upper row ends at 360, below the view buttons at 400.
        RectTransform* b = UiNode("Support", t, {0, 0}, {0, 0},
                                  {40.f + float(i % 3) * 170.f, 40.f + float(i / 3) * 170.f}, {150, 150});
        UiImage(b, "ui/support_slot", panel);
        UiImage(UiNode("Icon", &b->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {90, 90}),
                i % 2 ? "ui/icon_circle" : "ui/icon_diamond", {0.6f, 0.85f, 1.f, 1});
        UiText(UiNode("Count", &b->transform(), {1, 0}, {1, 0}, {-8, 4}, {80, 50}), "۳", 34, TextAnchor::LowerRight);
    }
    for (int i = 0; i < 3; ++i) {
        RectTransform* b = UiNode("View", t, {0, 0}, {0, 0}, {40.f + float(i) * 170.f, 400}, {150, 90});
        // The middle button has the blue of a selected view; the selection is fixed.
        UiImage(b, "ui/view_button", i == 1 ? Color{0.1f, 0.3f, 0.9f, 1} : panel);
        UiText(UiNode("Label", &b->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 90}),
               i == 0 ? "دید" : (i == 1 ? "۱" : "۲"), 40, TextAnchor::MiddleCenter);
    }

    // The centre: crosshair, zoom, a message that fades, off-screen arrows.
    UiImage(UiNode("Crosshair", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160}), "ui/crosshair", {1, 1, 1, 0.9f});
    UiText(UiNode("Zoom", t, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {140, 60}), "X2", 40, TextAnchor::MiddleRight, amber);
    RectTransform* msg = UiNode("Message", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {1000, 140});
    // AnimateHud fades the message through this group's alpha, which leaves the text's own colours
    // alone.
    h.message = msg->gameObject()->AddComponent<CanvasGroup>();
    UiText(
        msg,
        "از سرباز زخمی محافظت کنید\nزمان باقی‌مانده <color=#ff6666>05:02</color>",
        44, TextAnchor::MiddleCenter);
    for (int i = 0; i < 6; ++i) {
        // The arrows start at the centre, and AnimateHud puts them on their circle before the
        // first frame is drawn.
        RectTransform* a = UiNode("Arrow", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
        UiImage(a, "ui/indicator_arrow", {1, 0.3f, 0.2f, 0.9f});
        h.arrows.push_back(a);
    }

    // Health bars with names over the units: world-space canvases.
    for (GameObject* unit : units) {
        GameObject* c = GameObject::Create("Health", &unit->transform());
        c->transform().SetLocalPosition({0, 3.2f, 0});
        // Shrinks canvas units to world units: 200 x 60 becomes 4 x 1.2, about the size of a
        // vehicle.
        c->transform().SetLocalScale(Vec3(0.02f));
        auto* crt = c->AddComponent<RectTransform>();
        crt->sizeDelta = {200, 60};
        c->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        UiImage(UiNode("Back", &c->transform(), {0.5f, 0.f}, {0.5f, 0.f}, {0, 0}, {200, 20}), "", {0, 0, 0, 0.7f});
        Image* fill = UiImage(UiNode("Fill", &c->transform(), {0.5f, 0.f}, {0.5f, 0.f}, {0, 0}, {196, 16}), "",
                              {1, 0.1f, 0.1f, 1});
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        // AnimateHud turns the fill's parent towards the camera, so the fill has to stay a direct
        // child of this canvas.
        h.healthFills.push_back(fill);
        UiText(UiNode("Name", &c->transform(), {0.5f, 1.f}, {0.5f, 1.f}, {0, 0}, {200, 40}), "ابابیل ۳", 28,
               TextAnchor::MiddleCenter);
    }
    return h;
}

// Sets the moving HUD values from the frame number and the time alone, keeping no state between
// calls. The camera must already be in place for this frame, since the health bars copy its
// rotation.
void AnimateHud(Hud& h, int frame, float t, Camera* camera) {
    // A dial fills in about 3.3 seconds and starts over, each a third of a turn ahead of the one
    // before. At t = 1 the second dial stands at 0.63.
    for (size_t i = 0; i < h.dials.size(); ++i) h.dials[i]->fillAmount = std::fmod(t * 0.3f + float(i) * 0.33f, 1.f);
    // The count runs from 30 down to 1 and then starts again, one step every 20 frames. In frame
    // 40 the second weapon shows 30 - (2 + 1) = 27.
    if (frame % 20 == 0)  // a shot: the count changes and is laid out again
        for (size_t i = 0; i < h.ammo.size(); ++i) h.ammo[i]->text = std::to_string(30 - (frame / 20 + int(i)) % 30);
    // Swings between 0.2 and 1.
    h.protection->fillAmount = 0.6f + 0.4f * std::cos(t * 0.5f);
    h.message->alpha = 0.5f + 0.5f * std::sin(t * 2.f);
    for (size_t i = 0; i < h.arrows.size(); ++i) {
        // 1.047 is a sixth of a turn in radians, which spaces the six arrows evenly.
        const float a = t * 0.4f + float(i) * 1.047f;
        h.arrows[i]->anchoredPosition = {380.f * std::sin(a), 380.f * std::cos(a)};
        // The angle a grows clockwise from the top while a positive z rotation is
        // counter-clockwise, hence the minus sign. The factor turns radians into degrees.
        h.arrows[i]->transform().SetLocalEulerAngles({0, 0, -a * 57.29578f});
    }
    for (size_t i = 0; i < h.healthFills.size(); ++i) {
        h.healthFills[i]->fillAmount = 0.3f + 0.7f * std::fabs(std::sin(t * 0.2f + float(i)));
        // This is the world rotation, so the bar faces the camera whichever way its vehicle is
        // turned.
        h.healthFills[i]->transform().Parent()->SetRotation(camera->transform().Rotation());  // face the camera
    }
}

// Leaves at most one of the four effects on: it first switches off those already present, then
// enables the chosen one. The name none, or an unknown one, matches no branch and gives the plain
// picture.
void SetEffect(Camera* cam, const std::string& effect) {
    for (const char* name : {"NightVision", "GrayScale", "Glitch", "ScreenMaterial"})
        if (ImageEffect* e = ImageEffect::Find(cam->gameObject(), name)) e->SetEnabled(false);
    auto turnOn = [&](const char* name, const char* material = "") {
        ImageEffect* e = ImageEffect::Find(cam->gameObject(), name);
        // Each effect is added to the camera on first use and then kept, so later switches only
        // enable it again. The material is set just that once.
        if (!e) {
            e = cam->gameObject()->AddComponent<ImageEffect>();
            e->SetEffect(name);
            e->SetMaterial(material);
        }
        e->SetEnabled(true);
    };
    if (effect == "nightvision") turnOn("NightVision");
    if (effect == "grayscale") turnOn("GrayScale");
    if (effect == "glitch") turnOn("Glitch");
    if (effect == "monitor") turnOn("ScreenMaterial", "Screen/Monitor");
}

}  // namespace

// Sets up window and renderer, builds the scene, runs it at a fixed step and prints the averages.
// The exit code is 2 for bad arguments and 1 when the window, the backend or the fonts fail.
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
    // Comes after the window, because OpenGL calls need a current context.
    auto backend = gl::CreateGlRenderBackend();
    if (!backend) return 1;
    RenderSystem::SetBackend(std::move(backend));

    Engine::Reset(1);
    Input::Install();
    RenderSystem::Install();
    // The smoke and explosion looks are the game's content.
    RegisterRenderClasses();
    const std::string looks = std::string(OVERHAWK_DATA_DIR) + "/effects/particles.json";
    std::ifstream in(looks);
    std::stringstream text;
    text << in.rdbuf();
    // Missing looks only cause a warning, and the demo goes on. They are loaded before Build,
    // which starts its effects straight away.
    if (!in || !AssetDatabase::AddFile(looks, text.str()))
        std::fprintf(stderr, "render demo: no particle looks in %s; effects draw generic bursts\n", looks.c_str());
    DemoScene scene = Build(o.crowd);
    SetEffect(scene.camera, o.effect);
    Hud hud;
    if (o.ui) {
        if (!RenderSystem::LoadFonts()) return 1;
        CanvasScaler::fitAcrossOrientation = true;
        hud = BuildHud(scene.units);
    }
    // The scene is still built and only switched off, so the pointers used in the loop stay valid.
    // Only root objects need it, as children go inactive with their parent; that includes the
    // health bars, which hang under the vehicles.
    if (!o.scene) {
        std::vector<GameObject*> off;
        for (const auto& owned : SceneManager::GetActiveScene().Objects())
            if (GameObject* go = owned.get();
                !go->transform().Parent() && !go->GetComponent<Camera>() && go->Name() != "HUD")
                off.push_back(go);
        // Done after the search, so the scene's object list is not walked while objects change
        // state.
        for (GameObject* go : off) go->SetActive(false);
    }

    // The engine moves on by this step however long a frame really takes, so 6 seconds are about
    // 360 frames, and a slow machine draws the same ones.
    const float dt = 1.f / 60.f;
    double wallTotal = 0.0, gatherTotal = 0.0, submitTotal = 0.0;
    int frames = 0;
    // Starts as done when no path was given; otherwise it makes sure the request goes out once.
    bool shot = o.screenshot.empty();
    const double start = Window::Now();
    while (!Engine::QuitRequested() && Time::unscaledTime < o.seconds) {
        const double t0 = Window::Now();
        window->PumpEvents();
        for (auto [key, effect] :
             {std::pair{"N", "nightvision"}, {"G", "grayscale"}, {"L", "glitch"}, {"M", "monitor"}})
            if (Input::GetButtonDown(key)) SetEffect(scene.camera, effect);
        // Set every frame so that the picture follows a change of the window's size.
        RenderSystem::SetViewport(window->drawableWidth(), window->drawableHeight());

        // The drone drifts; the laser holds on the hot truck; blasts go off in turn.
        const float t = Time::time;
        // The order matters from here on: the camera moves, then aims from its new place, and the
        // laser and the health bars use the result.
        scene.camera->transform().SetPosition({18.f * std::sin(t * 0.15f), 38.f, -55.f});
        scene.camera->transform().LookAt(scene.target->transform().Position() + Vec3(0, -6, 10));
        scene.laser->SetPosition(0, scene.camera->transform().Position() + Vec3(0.8f, -1.5f, 0));
        scene.laser->SetPosition(1, scene.target->transform().Position() + Vec3(0, 1.2f, 0));
        // Frames 45, 135, 225 and so on, one blast every 1.5 seconds, taking the list in turn.
        if (frames % 90 == 45) scene.blasts[size_t(frames / 90) % scene.blasts.size()]->Play();
        if (o.ui) AnimateHud(hud, frames, t, scene.camera);

        // Looks one step ahead, because the request has to be in place before the Step that draws
        // the frame reaching that time.
        if (!shot && Time::unscaledTime + dt >= o.afterSeconds) {
            RenderSystem::RequestScreenshot(o.screenshot);
            shot = true;
        }
        Engine::Step(dt);
        window->Present();
        // Covers the frame from pumping events to presenting, so with vsync it includes the wait
        // for the display.
        const double frame = Window::Now() - t0;
        if (frames >= 10) {  // skip shader and buffer warm-up
            wallTotal += frame;
            gatherTotal += RenderSystem::stats().gatherMs;
            submitTotal += RenderSystem::stats().submitMs;
        }
        ++frames;
    }
    const RenderStats& s = RenderSystem::stats();
    // A run of 10 frames or fewer has measured nothing; the 1 avoids dividing by zero and the
    // averages print as 0.
    const int measured = std::max(1, frames - 10);
    std::printf(
        "frames %d in %.2f s at %d x %d: %.2f ms per frame (gather %.2f ms, submit %.2f ms); last frame: %d draw "
        "calls, "
        "%d batches, %d mesh instances, %d triangles, %d lines, %d particles, %d screen passes, %d UI items, %d "
        "glyphs, "
        "%d UI triangles\n",
        frames, Window::Now() - start, window->drawableWidth(), window->drawableHeight(), 1000.0 * wallTotal / measured,
        gatherTotal / measured, submitTotal / measured, s.drawCalls, s.batches, s.meshInstances, s.triangles, s.lines,
        s.billboards, s.screenPasses, s.uiItems, s.uiGlyphs, s.uiTriangles);
    // The backend goes while the window, and with it the context, still exists. The statistics are
    // printed before this.
    RenderSystem::SetBackend(nullptr);
    // Ends the world that scene and hud point into, so neither may be used after this.
    Engine::Reset(0);
    return 0;
}
