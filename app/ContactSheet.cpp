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
#include "engine/render/ParticleLook.h"
#include "engine/render/ParticleSystem.h"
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

// One cell per unit kind: its picture over its name. Each is drawn alone through a parallel
// (orthographic) camera fitted to it, so no unit hides another, far rows do not shrink and the
// labels never meet; the cells are then laid out in a grid.
constexpr int kCellWidth = 220, kPictureHeight = 196, kLabelHeight = 34;
constexpr int kCellHeight = kPictureHeight + kLabelHeight;
constexpr int kColumns = 6;
constexpr float kSpacing = 150.f;  // metres between units on the stage: one cell never shows the next
constexpr float kPitch = 16.f;     // degrees down: the side profile, with a little of the top
constexpr float kFill = 0.8f;      // of the picture, the unit's longest extent
// Metres from the camera to the unit it frames: near, so no haze dims it, yet far enough up that
// the view's bottom edge still looks down onto the ground in front of the largest.
constexpr float kBack = 40.f, kBackPerSize = 3.f;
constexpr int kWarmUpFrames = 90;                                                               // at 60 a second
constexpr engine::Color kDayLabel{0.08f, 0.08f, 0.1f, 1.f}, kNightLabel{1.f, 1.f, 0.85f, 1.f};  // read on either ground

// A copy of a unit's drawn parts only: its behaviours never run, so nothing moves or fires.
struct Look {
    std::string label;
    engine::GameObject* root = nullptr;
    engine::SolidBox bounds;  // world box of the copy's drawn parts
    bool burning = false;     // has fire or smoke that must rise before it is drawn
};

// Every unit template (and the remains a player sees of them), copied as its look at its own
// size, set down in a row far apart and turned nose to the right, so the camera sees its side.
std::vector<Look> BuildLooks() {
    std::vector<Look> looks;
    std::vector<engine::MeshRenderer*> renderers;
    for (const std::string& address : engine::AssetDatabase::TemplateAddresses()) {
        engine::GameObject* unit =
            engine::Instantiate(engine::TemplateRef{address}, {0, 0, 0}, engine::math::Identity());
        if (!unit) continue;
        auto* force = unit->GetComponent<game::Force>();
        // The burnt remains of the vehicles and the fallen soldier join them: a player must tell
        // those apart too.
        const bool remains = address.starts_with("Wreck_") || address.starts_with("Ragdoll_");
        if (!force && !remains) {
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
        if (engine::SolidBounds(renderers).Empty()) {
            engine::Destroy(unit);
            continue;
        }
        const Vec3 at{float(looks.size()) * kSpacing, 0.f, 0.f};
        const engine::Quat turn = engine::math::Euler(0.f, 90.f, 0.f);

        Look look;
        const game::EntityForceData* data = force ? force->entityForceData.Get() : nullptr;
        look.label = data && !data->ForceName().empty() ? data->ForceName() : address;
        look.root = engine::GameObject::Create(address);
        look.root->transform().SetPosition(at);
        std::vector<engine::MeshRenderer*> copies;
        for (engine::MeshRenderer* r : renderers) {
            const engine::Transform& t = r->gameObject()->transform();
            engine::GameObject* part = engine::GameObject::Create(r->gameObject()->Name(), &look.root->transform());
            part->transform().SetPosition(at + turn * t.Position());
            part->transform().SetRotation(turn * t.Rotation());
            part->transform().SetLocalScale(t.LossyScale());
            auto* copy = part->AddComponent<engine::MeshRenderer>();
            copy->mesh = r->mesh;
            copy->materials = r->materials;
            copies.push_back(copy);
        }
        look.bounds = engine::SolidBounds(copies);
        // What keeps burning on a wreck (fire, a smoke column) burns on the sheet too.
        std::vector<engine::ParticleSystem*> effects;
        unit->GetComponentsInChildren(effects, true);
        for (engine::ParticleSystem* e : effects) {
            if (!e->loop || !e->playOnAwake || !e->gameObject()->activeSelf()) continue;
            const engine::Transform& t = e->gameObject()->transform();
            engine::GameObject* part = engine::GameObject::Create(e->gameObject()->Name(), &look.root->transform());
            part->transform().SetPosition(at + turn * t.Position());
            part->transform().SetRotation(turn * t.Rotation());
            if (const auto* l = e->gameObject()->GetComponent<engine::ParticleLook>()) {
                auto* pl = part->AddComponent<engine::ParticleLook>();
                pl->preset = l->preset;
                pl->count = l->count;
                pl->lifetime = l->lifetime;
                pl->speed = l->speed;
                pl->size = l->size;
                pl->scale = l->scale;
            }
            auto* copy = part->AddComponent<engine::ParticleSystem>();
            copy->materials = e->materials;
            copy->duration = e->duration;
            copy->loop = true;
            copy->playOnAwake = true;
            copy->Play();  // added to an active object: it woke before it was told to play
            look.burning = true;
        }
        looks.push_back(std::move(look));
        engine::Destroy(unit);
    }
    return looks;
}

struct Stage {
    engine::Camera* camera = nullptr;
    engine::Text* label = nullptr;
};

Stage BuildStage(size_t units) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({float(units) * kSpacing * 0.5f, -0.05f, 0.f});
    ground->transform().SetLocalScale({float(units + 2) * kSpacing, 0.1f, 1000.f});  // past the top of any cell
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

    Stage stage;
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetEulerAngles({kPitch, 0, 0});
    stage.camera = eye->AddComponent<engine::Camera>();
    stage.camera->orthographic = true;
    stage.camera->nearClipPlane = 1.f;
    stage.camera->farClipPlane = 2000.f;
    auto* vision = eye->AddComponent<engine::ImageEffect>();
    vision->SetEffect("NightVision");
    vision->SetEnabled(false);

    // The cell's name in the strip under its picture, in screen pixels (the canvas has no
    // scaler: one unit, one pixel).
    engine::GameObject* canvas = engine::GameObject::Create("Labels");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Label", &canvas->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->pivot = {0.5f, 0.f};
    rt->anchoredPosition = {kCellWidth * 0.5f, 2.f};
    rt->sizeDelta = {kCellWidth - 6.f, kLabelHeight - 4.f};
    stage.label = go->AddComponent<engine::Text>();
    stage.label->fontSize = 16;
    stage.label->alignment = engine::TextAnchor::MiddleCenter;
    stage.label->raycastTarget = false;
    return stage;
}

// The camera framing one unit: its box fitted into the picture above the label strip.
void Frame(engine::Camera& camera, const engine::SolidBox& b) {
    engine::Transform& t = camera.transform();
    const Vec3 centre = (b.min + b.max) * 0.5f, right = t.Right(), up = t.Up();
    float halfWide = 0.f, halfHigh = 0.f;
    for (int c = 0; c < 8; ++c) {
        const Vec3 d =
            Vec3((c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y, (c & 4) ? b.max.z : b.min.z) - centre;
        halfWide = std::max(halfWide, std::abs(glm::dot(d, right)));
        halfHigh = std::max(halfHigh, std::abs(glm::dot(d, up)));
    }
    // The view is 2 * size metres high over kCellHeight pixels.
    const float aspect = float(kCellWidth) / float(kCellHeight);
    const float size = std::max({halfWide / (kFill * aspect), halfHigh * kCellHeight / (kFill * kPictureHeight), 0.5f});
    camera.orthographicSize = size;
    // Lower the camera by half the label strip, so the unit sits in the picture's middle.
    const float metresPerPixel = 2.f * size / float(kCellHeight);
    t.SetPosition(centre - t.Forward() * (kBack + kBackPerSize * size) - up * (kLabelHeight * 0.5f * metresPerPixel));
}

bool Capture(engine::Window& window, std::vector<uint8_t>& rgba, int& w, int& h, int frames) {
    for (int i = 0; i < frames; ++i) {  // layout, shaders and buffers settle (and smoke rises)
        window.PumpEvents();
        engine::RenderSystem::SetViewport(window.drawableWidth(), window.drawableHeight());
        engine::Engine::Step(1.f / 60.f);
        if (i + 1 < frames) window.Present();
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
    wo.width = kCellWidth;
    wo.height = kCellHeight;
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
    const Stage stage = BuildStage(looks.size());

    // The day view on the left half, night vision on the right, the cells row by row; each
    // cell's picture rect (pixels from the sheet's top left) goes to stdout as
    // "unit ADDRESS X0 Y0 X1 Y1", so a test can measure every unit's silhouette alone.
    const int half = kColumns * kCellWidth, sheetWidth = 2 * half, sheetHeight = rows * kCellHeight;
    std::vector<uint8_t> sheet(size_t(sheetWidth) * size_t(sheetHeight) * 4, 255);  // empty cells white
    std::vector<uint8_t> cell;
    bool ok = true;
    for (int night = 0; night < 2 && ok; ++night) {
        engine::ImageEffect::Find(stage.camera->gameObject(), "NightVision")->SetEnabled(night == 1);
        stage.label->color = night ? kNightLabel : kDayLabel;
        for (size_t i = 0; i < looks.size() && ok; ++i) {
            Frame(*stage.camera, looks[i].bounds);
            stage.label->text = looks[i].label;
            int w = 0, h = 0;
            // The renderer starts an effect when it first sees it: a few seconds of play in view.
            ok = Capture(*window, cell, w, h, looks[i].burning ? kWarmUpFrames : 3) && w == kCellWidth &&
                 h == kCellHeight;
            const int x0 = night * half + int(i % kColumns) * kCellWidth, y0 = int(i / kColumns) * kCellHeight;
            for (int y = 0; y < h && ok; ++y)  // GL reads rows bottom first; the sheet is top first
                std::memcpy(&sheet[(size_t(y0 + y) * size_t(sheetWidth) + size_t(x0)) * 4],
                            &cell[size_t(h - 1 - y) * size_t(w) * 4], size_t(w) * 4);
            if (!night)
                std::printf("unit %s %d %d %d %d\n", looks[i].root->Name().c_str(), x0, y0, x0 + kCellWidth,
                            y0 + kPictureHeight);
        }
    }
    engine::RenderSystem::Uninstall();
    engine::RenderSystem::SetBackend(nullptr);
    if (!ok) {
        std::fprintf(stderr, "overhawk: the renderer gave no pixels for the contact sheet\n");
        return 1;
    }
    if (!engine::WritePng(o.contactSheet, engine::PngImage{sheetWidth, sheetHeight, 4, sheet.data(), false})) return 1;
    std::printf("%zu units drawn into %s (%d x %d: day view left, night vision right)\n", looks.size(),
                o.contactSheet.c_str(), sheetWidth, sheetHeight);
    return 0;
}

}  // namespace app
