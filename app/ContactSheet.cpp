#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ContentGate.h"
#include "core/EntityForceData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "forces/Force.h"

namespace app {
namespace {

using engine::Vec3;

constexpr int kWidth = 1200, kHeight = 1200;  // one view (square: the night scope is round)
constexpr int kColumns = 6;
constexpr float kCell = 12.f;    // metres between unit centres in a row
constexpr float kRow = 16.f;     // and between rows: the camera looks low, at the units' profiles
constexpr float kFill = 0.8f;    // of a cell, the longest side of a unit
constexpr float kTallest = 6.f;  // metres: the height a unit is fitted under
constexpr engine::Color kDayLabel{0.08f, 0.08f, 0.1f, 1.f}, kNightLabel{1.f, 1.f, 0.85f, 1.f};  // read on either ground

struct Bounds {
    Vec3 min{1e9f}, max{-1e9f};
    bool Empty() const { return min.x > max.x; }
};

// A copy of a unit's drawn parts only: its behaviours never run, so nothing moves or fires.
struct Look {
    std::string label;
    engine::GameObject* root = nullptr;
};

Bounds DrawnBounds(const std::vector<engine::MeshRenderer*>& renderers) {
    Bounds b;
    for (engine::MeshRenderer* r : renderers) {
        engine::PrimitiveMesh kind;
        if (!engine::ParsePrimitiveMesh(r->mesh, kind) || r->materials.empty() || r->materials.front().color.a < 0.5f)
            continue;
        const engine::MeshGeometry* g = engine::MeshLibrary::Get(engine::MeshLibrary::Primitive(kind));
        const engine::Transform& t = r->gameObject()->transform();
        for (int c = 0; c < 8; ++c) {
            const Vec3 p =
                t.TransformPoint({(c & 1) ? g->boundsMax.x : g->boundsMin.x, (c & 2) ? g->boundsMax.y : g->boundsMin.y,
                                  (c & 4) ? g->boundsMax.z : g->boundsMin.z});
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    return b;
}

// Every unit template, copied as its look, fitted into a cell of the grid and turned nose to the
// right, so the camera sees its side profile and its top.
std::vector<Look> BuildLooks() {
    std::vector<Look> looks;
    std::vector<engine::MeshRenderer*> renderers;
    for (const std::string& address : engine::AssetDatabase::TemplateAddresses()) {
        engine::GameObject* unit =
            engine::Instantiate(engine::TemplateRef{address}, {0, 0, 0}, engine::math::Identity());
        if (!unit) continue;
        auto* force = unit->GetComponent<game::Force>();
        // The burnt remains of the vehicles join them: a player must tell those apart too.
        const bool wreck = address.starts_with("Wreck_");
        if (!force && !wreck) {
            unit->SetActive(false);
            engine::Destroy(unit);
            continue;
        }
        unit->SetActive(false);
        renderers.clear();
        unit->GetComponentsInChildren(renderers, true);
        // Halos and hidden parts (a folded chute, a flash) are not the unit's shape.
        std::erase_if(renderers, [&](engine::MeshRenderer* r) {
            for (const engine::Transform* t = &r->gameObject()->transform(); t && t != &unit->transform();
                 t = t->Parent())
                if (!t->gameObject()->activeSelf()) return true;
            return r->materials.empty() || r->materials.front().color.a < 0.5f;
        });
        const Bounds b = DrawnBounds(renderers);
        if (b.Empty()) {
            engine::Destroy(unit);
            continue;
        }
        const int index = int(looks.size());
        const Vec3 cell{(float(index % kColumns) - (kColumns - 1) * 0.5f) * kCell, 0.f,
                        -float(index / kColumns) * kRow};
        const Vec3 size = b.max - b.min;
        const float scale = std::min(kFill * kCell / std::max(size.x, size.z), kTallest / size.y);
        const Vec3 centre{(b.min.x + b.max.x) * 0.5f, b.min.y, (b.min.z + b.max.z) * 0.5f};
        const engine::Quat turn = engine::math::Euler(0.f, 90.f, 0.f);

        Look look;
        const game::EntityForceData* data = force ? force->entityForceData.Get() : nullptr;
        look.label = data && !data->ForceName().empty() ? data->ForceName() : address;
        look.root = engine::GameObject::Create(address);
        look.root->transform().SetPosition(cell);
        for (engine::MeshRenderer* r : renderers) {
            const engine::Transform& t = r->gameObject()->transform();
            engine::GameObject* part = engine::GameObject::Create(r->gameObject()->Name(), &look.root->transform());
            part->transform().SetPosition(cell + turn * ((t.Position() - centre) * scale));
            part->transform().SetRotation(turn * t.Rotation());
            part->transform().SetLocalScale(t.LossyScale() * scale);
            auto* copy = part->AddComponent<engine::MeshRenderer>();
            copy->mesh = r->mesh;
            copy->materials = r->materials;
        }
        looks.push_back(std::move(look));
        engine::Destroy(unit);
    }
    return looks;
}

engine::Camera* BuildStage(int rows) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.05f, -(rows - 1) * kRow * 0.5f});
    ground->transform().SetLocalScale({kColumns * kCell + 200.f, 0.1f, rows * kRow + 200.f});
    auto* plain = ground->AddComponent<engine::MeshRenderer>();
    engine::Material soil;
    soil.color = {0.66f, 0.66f, 0.64f, 1.f};  // pale concrete: every hull stands out from it
    soil.heat = 0.f;                          // cold ground: the night view shows the units' heat against it
    plain->SetMaterial(soil);

    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 1.05f;
    light->shadows = false;  // a shadow on the plain ground would blur the outline the sheet shows

    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    const float depth = (rows - 1) * kRow;
    // Low enough to see each unit's profile, steep enough that no row hides the one behind it;
    // far enough that the whole grid fits inside the night scope's circle.
    const float pitch = 32.f;
    const float distance = 2.2f * std::hypot(kColumns * kCell, rows * kRow * std::sin(pitch * 3.14159265f / 180.f));
    eye->transform().SetEulerAngles({pitch, 0, 0});
    eye->transform().SetPosition(Vec3(0, 0, -depth * 0.5f) - eye->transform().Forward() * distance);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 30.f;
    auto* vision = eye->AddComponent<engine::ImageEffect>();
    vision->effect = "NightVision";
    vision->SetEnabled(false);
    return camera;
}

// A name under each cell, in screen pixels (the canvas has no scaler: one unit, one pixel).
// Each cell's picture rect (pixels from the sheet's top left, above the label) goes to stdout
// as "unit ADDRESS X0 Y0 X1 Y1", so a test can measure every unit's silhouette alone.
std::vector<engine::Text*> BuildLabels(const std::vector<Look>& looks, const engine::Camera& camera) {
    std::vector<engine::Text*> labels;
    engine::GameObject* canvas = engine::GameObject::Create("Labels");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    const float height = float(engine::RenderSystem::height());
    for (const Look& look : looks) {
        const Vec3 cell = look.root->transform().Position();
        const Vec3 at = cell + Vec3(0, 0, -kRow * 0.3f);
        const Vec3 screen = engine::RenderSystem::WorldToScreenPoint(camera, at);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f;
        for (int c = 0; c < 8; ++c) {
            // The tallest a fitted unit stands, over its cell's middle: the row behind stays out.
            const Vec3 corner = cell + Vec3((c & 1) ? kCell * 0.5f : -kCell * 0.5f, (c & 2) ? kTallest : 0.f,
                                            (c & 4) ? kRow * 0.2f : -kRow * 0.3f);
            const Vec3 p = engine::RenderSystem::WorldToScreenPoint(camera, corner);
            if (!(c & 2)) {  // the cell's width on the ground: the neighbours stay outside
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
            }
            y0 = std::min(y0, height - p.y);
        }
        std::printf("unit %s %d %d %d %d\n", look.root->Name().c_str(), int(x0), int(std::max(0.f, y0)), int(x1),
                    int(height - screen.y));
        engine::GameObject* go = engine::GameObject::Create("Label", &canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.f, 0.f};
        rt->pivot = {0.5f, 1.f};
        rt->anchoredPosition = {screen.x, screen.y};
        rt->sizeDelta = {kWidth / float(kColumns) - 8.f, 40.f};
        auto* text = go->AddComponent<engine::Text>();
        text->text = look.label;
        text->fontSize = 18;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->color = kDayLabel;
        text->raycastTarget = false;
        labels.push_back(text);
    }
    return labels;
}

bool Capture(engine::Window& window, std::vector<uint8_t>& rgba, int& w, int& h) {
    for (int i = 0; i < 3; ++i) {  // layout, shaders and buffers settle
        window.PumpEvents();
        engine::RenderSystem::SetViewport(window.drawableWidth(), window.drawableHeight());
        engine::Engine::Step(1.f / 60.f);
        if (i < 2) window.Present();
    }
    const bool ok = engine::RenderSystem::backend().ReadPixels(rgba, w, h);
    window.Present();
    return ok;
}

}  // namespace

int RunContactSheet(const Options& o, const std::string& dataDir) {
    std::string error;
    engine::WindowOptions wo;
    wo.title = "Overhawk units";
    wo.width = kWidth;
    wo.height = kHeight;
    wo.hidden = true;
    wo.highDpi = false;
    auto window = engine::Window::Create(wo, &error);
    if (!window) {
        std::fprintf(stderr, "overhawk: no window (%s), so no contact sheet can be drawn\n", error.c_str());
        return 1;
    }
    auto backend = engine::gl::CreateGlRenderBackend(&error);
    if (!backend) {
        std::fprintf(stderr, "overhawk: no renderer (%s), so no contact sheet can be drawn\n", error.c_str());
        return 1;
    }
    const CheckedContent content = LoadCheckedContent(o, dataDir);
    if (!content.report.ok()) {
        PrintProblems(content.report);
        return 1;
    }
    engine::RenderSystem::SetBackend(std::move(backend));
    engine::RenderSystem::Install();
    if (!engine::RenderSystem::HasFonts() && !engine::RenderSystem::LoadFonts(&error))
        std::fprintf(stderr, "overhawk: no fonts (%s): the sheet has no names\n", error.c_str());
    engine::RenderSystem::SetViewport(window->drawableWidth(), window->drawableHeight());

    const std::vector<Look> looks = BuildLooks();
    if (looks.empty()) {
        std::fprintf(stderr, "overhawk: the content in '%s' has no unit to draw\n", dataDir.c_str());
        return 1;
    }
    const int rows = (int(looks.size()) + kColumns - 1) / kColumns;
    engine::Camera* camera = BuildStage(rows);
    const std::vector<engine::Text*> labels = BuildLabels(looks, *camera);

    std::vector<uint8_t> day, night;
    int w = 0, h = 0, nw = 0, nh = 0;
    bool ok = Capture(*window, day, w, h);
    engine::ImageEffect::Find(camera->gameObject(), "NightVision")->SetEnabled(true);
    for (engine::Text* label : labels) label->color = kNightLabel;
    ok = ok && Capture(*window, night, nw, nh) && nw == w && nh == h;
    engine::RenderSystem::Uninstall();
    engine::RenderSystem::SetBackend(nullptr);
    if (!ok) {
        std::fprintf(stderr, "overhawk: the renderer gave no pixels for the contact sheet\n");
        return 1;
    }
    // Side by side, row by row: the day view on the left, night vision on the right.
    std::vector<uint8_t> sheet(day.size() * 2);
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y) {
        std::memcpy(&sheet[size_t(y) * row * 2], &day[size_t(y) * row], row);
        std::memcpy(&sheet[size_t(y) * row * 2 + row], &night[size_t(y) * row], row);
    }
    if (!engine::WritePng(o.contactSheet, engine::PngImage{w * 2, h, 4, sheet.data(), true})) return 1;
    std::printf("%zu units drawn into %s (%d x %d: day view left, night vision right)\n", looks.size(),
                o.contactSheet.c_str(), w * 2, h);
    return 0;
}

}  // namespace app
