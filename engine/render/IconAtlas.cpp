#include "engine/render/IconAtlas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// A three-quarter view from the front left, a little from above: the side profile that tells
// the families apart, with enough of the front and top to read a turret or rotor.
constexpr float kPitch = 20.f, kYaw = 60.f;
constexpr float kFill = 0.86f;  // of the cell, the model's larger extent
// Near enough that the haze barely tints the model, and clear of its nearest corner.
constexpr float kBack = 40.f, kBackPerSize = 3.f;
// The background's bytes within this of the clear colour are cut out.
constexpr int kKeyTolerance = 3;

struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Atlas {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    uint32_t revision = 0;
    // What every address begins with: the UI asks for each rect every frame, and most sprites
    // ("ui/panel") are told apart by this before any hashing.
    std::string prefix;
    std::unordered_map<std::string, SpriteCell, ViewHash, std::equal_to<>> cells;
};

Atlas& A() {
    static Atlas a;
    return a;
}

// What the root draws solid while it is on show.
SolidBox DrawnBox(GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    std::erase_if(renderers, [](MeshRenderer* r) { return !r->isActiveAndEnabled(); });
    return SolidBounds(renderers);
}

void Frame(Camera& camera, const SolidBox& b) {
    Transform& t = camera.transform();
    const Vec3 centre = (b.min + b.max) * 0.5f, right = t.Right(), up = t.Up();
    float half = 0.f;
    for (int c = 0; c < 8; ++c) {
        const Vec3 d =
            Vec3((c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y, (c & 4) ? b.max.z : b.min.z) - centre;
        half = std::max({half, std::abs(glm::dot(d, right)), std::abs(glm::dot(d, up))});
    }
    camera.orthographicSize = std::max(half / kFill, 0.25f);
    t.SetPosition(centre - t.Forward() * (kBack + kBackPerSize * camera.orthographicSize));
}

uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

IconAtlas::Result IconAtlas::Render(std::span<const Subject> subjects) {
    const auto start = std::chrono::steady_clock::now();
    Clear();
    Result result;
    if (subjects.empty()) return result;
    Atlas& a = A();
    const int rows = (int(subjects.size()) + kColumns - 1) / kColumns;
    std::vector<uint8_t> pixels(size_t(kColumns * kCell) * size_t(rows * kCell) * 4, 0);

    const int oldWidth = RenderSystem::width(), oldHeight = RenderSystem::height();
    std::vector<bool> wasActive;
    for (const Subject& s : subjects) {
        wasActive.push_back(s.root && s.root->activeSelf());
        if (s.root) s.root->SetActive(false);
    }
    GameObject* eye = GameObject::Create("IconCamera");
    eye->transform().SetEulerAngles({kPitch, kYaw, 0.f});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->nearClipPlane = 1.f;
    camera->farClipPlane = 1000.f;
    camera->depth = -100000;  // under any other camera: it is the scene camera while it draws
    // No sun of its own: a stage without one keeps the plain background (no sky, no shadow),
    // which is cut out around the model; the default light shades it.

    RenderSystem::SetDrawUi(false);
    RenderSystem::SetViewport(kCell, kCell);
    std::vector<uint8_t> shot;
    for (size_t i = 0; i < subjects.size(); ++i) {
        GameObject* root = subjects[i].root;
        if (!root) continue;
        root->SetActive(true);
        const SolidBox box = DrawnBox(*root);
        int w = 0, h = 0;
        bool ok = !box.Empty();
        if (ok) {
            Frame(*camera, box);
            RenderSystem::RenderNow();
            // A sun elsewhere in the world brings a sky, which no key cuts out: then none is kept.
            ok = !RenderSystem::lastFrame().drawSky && RenderSystem::backend().ReadPixels(shot, w, h) && w == kCell &&
                 h == kCell;
        }
        root->SetActive(false);
        if (!ok) continue;
        const Color& bg = RenderSystem::lastFrame().view.background;
        const int key[3] = {Byte(bg.r), Byte(bg.g), Byte(bg.b)};
        const int x0 = int(i % kColumns) * kCell, y0 = (rows - 1 - int(i / kColumns)) * kCell;
        bool any = false;
        for (int y = 0; y < kCell; ++y) {
            uint8_t* row = &pixels[(size_t(y0 + y) * size_t(kColumns * kCell) + size_t(x0)) * 4];
            std::memcpy(row, &shot[size_t(y) * size_t(kCell) * 4], size_t(kCell) * 4);
            for (int x = 0; x < kCell; ++x) {
                uint8_t* p = row + x * 4;
                const bool background = std::abs(p[0] - key[0]) <= kKeyTolerance &&
                                        std::abs(p[1] - key[1]) <= kKeyTolerance &&
                                        std::abs(p[2] - key[2]) <= kKeyTolerance;
                p[3] = background ? 0 : 255;
                any = any || !background;
            }
        }
        if (!any) continue;
        // Half a texel in, so filtering never reads the neighbour.
        const float texel = 0.5f;
        const float W = float(kColumns * kCell), H = float(rows * kCell);
        a.cells[subjects[i].address] = SpriteCell{(float(x0) + texel) / W, (float(y0) + texel) / H,
                                                  (float(x0 + kCell) - texel) / W, (float(y0 + kCell) - texel) / H};
        ++result.drawn;
    }
    RenderSystem::SetViewport(oldWidth, oldHeight);
    RenderSystem::SetDrawUi(true);
    eye->SetActive(false);
    Destroy(eye);
    for (size_t i = 0; i < subjects.size(); ++i)
        if (subjects[i].root) subjects[i].root->SetActive(wasActive[i]);

    if (result.drawn > 0) {
        a.prefix = a.cells.begin()->first;
        for (const auto& [address, cell] : a.cells) {
            size_t n = 0;
            while (n < a.prefix.size() && n < address.size() && a.prefix[n] == address[n]) ++n;
            a.prefix.resize(n);
        }
        a.pixels = std::move(pixels);
        a.width = kColumns * kCell;
        a.height = rows * kCell;
        ++a.revision;
    } else {
        a.cells.clear();
    }
    result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

const SpriteCell* IconAtlas::Find(std::string_view address) {
    const Atlas& a = A();
    if (a.cells.empty() || !address.starts_with(a.prefix)) return nullptr;
    auto it = a.cells.find(address);
    return it != a.cells.end() ? &it->second : nullptr;
}

bool IconAtlas::Empty() {
    return A().cells.empty();
}
int IconAtlas::width() {
    return A().width;
}
int IconAtlas::height() {
    return A().height;
}
const std::vector<uint8_t>& IconAtlas::pixels() {
    return A().pixels;
}
uint32_t IconAtlas::revision() {
    return A().revision;
}

void IconAtlas::Clear() {
    Atlas& a = A();
    if (a.cells.empty() && a.pixels.empty()) return;
    a.cells.clear();
    a.pixels.clear();
    a.prefix.clear();
    a.width = a.height = 0;
    ++a.revision;
}

}  // namespace engine
