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
constexpr float kYaw = 60.f;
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

// Straight-alpha "over": colour `c` with coverage `a` onto the pixel.
void Over(uint8_t* p, const Color& c, float a) {
    if (a <= 0.f) return;
    const float da = p[3] / 255.f, oa = a + da * (1.f - a);
    const float src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) p[k] = Byte((src[k] * a + p[k] / 255.f * da * (1.f - a)) / oa);
    p[3] = Byte(oa);
}

// The badge in the cell's top left corner: a dark disc rimmed in the mark's colour, the shape
// in that colour on it.
constexpr int kBadge = 50;            // pixels across
constexpr float kBadgeShape = 0.72f;  // of the badge, the shape's square
constexpr Color kBadgeBack{0.07f, 0.09f, 0.12f, 0.92f};

// The shape's coverage over the badge's box, four by four samples a pixel (the shape is drawn
// at a third of its atlas size); made once a shape.
using Coverage = std::vector<float>;
Coverage ShapeCoverage(const IconAtlas::Mark& mark) {
    const SpriteAtlas& sprites = SpriteAtlas::Get();
    const SpriteCell& cell = sprites.Cell(mark.shape);
    const float side = kBadge * kBadgeShape, inset = (kBadge - side) * 0.5f;
    Coverage out(size_t(kBadge) * size_t(kBadge), 0.f);
    for (int y = 0; y < kBadge; ++y)
        for (int x = 0; x < kBadge; ++x) {
            float c = 0.f;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float fx = (float(x) + (float(sx) + 0.5f) / 4.f - inset) / side;
                    float fy = (float(y) + (float(sy) + 0.5f) / 4.f - inset) / side;
                    if (fx < 0.f || fx >= 1.f || fy < 0.f || fy >= 1.f) continue;
                    if (mark.flip) fy = 1.f - fy;
                    const int tx = std::clamp(int((cell.u0 + (cell.u1 - cell.u0) * fx) * SpriteAtlas::kSize), 0,
                                              SpriteAtlas::kSize - 1);
                    const int ty = std::clamp(int((cell.v0 + (cell.v1 - cell.v0) * fy) * SpriteAtlas::kSize), 0,
                                              SpriteAtlas::kSize - 1);
                    c += sprites.pixels()[size_t(ty) * SpriteAtlas::kSize + size_t(tx)] / 255.f;
                }
            out[size_t(y) * size_t(kBadge) + size_t(x)] = c / 16.f;
        }
    return out;
}

void PaintMark(std::vector<uint8_t>& pixels, int stride, int x0, int y0, const IconAtlas::Mark& mark,
               const Coverage& shape) {
    const float r = kBadge * 0.5f;
    const int bx = x0 + 3, by = y0 + IconAtlas::kCell - 3 - kBadge;  // the badge's box, bottom left
    for (int y = 0; y < kBadge; ++y)
        for (int x = 0; x < kBadge; ++x) {
            const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r);
            const float disc = std::clamp(r - d, 0.f, 1.f);
            if (disc <= 0.f) continue;
            uint8_t* p = &pixels[(size_t(by + y) * size_t(stride) + size_t(bx + x)) * 4];
            Over(p, kBadgeBack, disc * kBadgeBack.a);
            Over(p, mark.color, disc * std::clamp(2.5f - std::abs(r - 2.f - d), 0.f, 1.f));  // the rim
            Over(p, mark.color, disc * shape[size_t(y) * size_t(kBadge) + size_t(x)]);
        }
}

}  // namespace

IconAtlas::Result IconAtlas::Render(std::span<const Subject> subjects) {
    const auto start = std::chrono::steady_clock::now();
    Clear();
    Result result;
    if (subjects.empty()) return result;
    Atlas& a = A();
    // A cell for every model and every marked copy; an unmarked copy shows its model's cell.
    std::vector<int> cellOf(subjects.size(), -1);
    int cells = 0;
    for (size_t i = 0; i < subjects.size(); ++i)
        if (subjects[i].root || (!subjects[i].sameAs.empty() && subjects[i].mark.shape != SpriteShape::Plain))
            cellOf[i] = cells++;
    const int rows = std::max(1, (cells + kColumns - 1) / kColumns);
    const int stride = kColumns * kCell;
    std::vector<uint8_t> pixels(size_t(stride) * size_t(rows * kCell) * 4, 0);
    auto cellX = [&](int c) { return (c % kColumns) * kCell; };
    auto cellY = [&](int c) { return (rows - 1 - c / kColumns) * kCell; };
    auto keep = [&](const std::string& address, int c) {
        // Half a texel in, so filtering never reads the neighbour.
        const float texel = 0.5f;
        const float W = float(stride), H = float(rows * kCell);
        const int x0 = cellX(c), y0 = cellY(c);
        a.cells[address] = SpriteCell{(float(x0) + texel) / W, (float(y0) + texel) / H, (float(x0 + kCell) - texel) / W,
                                      (float(y0 + kCell) - texel) / H};
    };

    const int oldWidth = RenderSystem::width(), oldHeight = RenderSystem::height();
    std::vector<bool> wasActive;
    for (const Subject& s : subjects) {
        wasActive.push_back(s.root && s.root->activeSelf());
        if (s.root) s.root->SetActive(false);
    }
    GameObject* eye = GameObject::Create("IconCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->nearClipPlane = 1.f;
    camera->farClipPlane = 1000.f;
    // No sun of its own: a stage without one keeps the plain background (no sky, no shadow),
    // which is cut out around the model; the default light shades it. The stage is the camera
    // and the one subject, so a loaded battle's sun and ground stay out.

    RenderSystem::SetDrawUi(false);
    RenderSystem::SetViewport(kCell, kCell);
    std::vector<uint8_t> shot;
    std::unordered_map<std::string_view, int> drawnCell;  // address -> its model's cell
    std::vector<std::pair<std::pair<SpriteShape, bool>, Coverage>> shapes;
    auto paint = [&](int x0, int y0, const Mark& mark) {
        const std::pair key(mark.shape, mark.flip);
        auto it = std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.first == key; });
        if (it == shapes.end()) it = shapes.insert(shapes.end(), {key, ShapeCoverage(mark)});
        PaintMark(pixels, stride, x0, y0, mark, it->second);
    };
    for (size_t i = 0; i < subjects.size(); ++i) {
        GameObject* root = subjects[i].root;
        if (!root) continue;
        root->SetActive(true);
        GameObject* const stage[2] = {eye, root};
        RenderSystem::SetStage(stage);
        const SolidBox box = DrawnBox(*root);
        eye->transform().SetEulerAngles({subjects[i].pitch, kYaw, 0.f});
        int w = 0, h = 0;
        bool ok = !box.Empty();
        if (ok) {
            Frame(*camera, box);
            RenderSystem::RenderNow();
            ok = !RenderSystem::lastFrame().drawSky && RenderSystem::backend().ReadPixels(shot, w, h) && w == kCell &&
                 h == kCell;
        }
        root->SetActive(false);
        if (!ok) continue;
        const Color& bg = RenderSystem::lastFrame().view.background;
        const int key[3] = {Byte(bg.r), Byte(bg.g), Byte(bg.b)};
        const int x0 = cellX(cellOf[i]), y0 = cellY(cellOf[i]);
        bool any = false;
        for (int y = 0; y < kCell; ++y) {
            uint8_t* row = &pixels[(size_t(y0 + y) * size_t(stride) + size_t(x0)) * 4];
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
        if (subjects[i].mark.shape != SpriteShape::Plain) paint(x0, y0, subjects[i].mark);
        keep(subjects[i].address, cellOf[i]);
        drawnCell[subjects[i].address] = cellOf[i];
        ++result.drawn;
    }
    RenderSystem::SetStage({});
    RenderSystem::SetViewport(oldWidth, oldHeight);
    RenderSystem::SetDrawUi(true);
    eye->SetActive(false);
    Destroy(eye);
    for (size_t i = 0; i < subjects.size(); ++i)
        if (subjects[i].root) subjects[i].root->SetActive(wasActive[i]);

    // The copies: after every model, so a copy may name any of them (or an earlier copy).
    for (size_t i = 0; i < subjects.size(); ++i) {
        const Subject& s = subjects[i];
        if (s.root || s.sameAs.empty()) continue;
        const auto source = drawnCell.find(s.sameAs);
        if (source == drawnCell.end()) continue;
        if (cellOf[i] < 0) {
            keep(s.address, source->second);
            drawnCell[s.address] = source->second;
            continue;
        }
        const int sx = cellX(source->second), sy = cellY(source->second);
        const int x0 = cellX(cellOf[i]), y0 = cellY(cellOf[i]);
        for (int y = 0; y < kCell; ++y)
            std::memcpy(&pixels[(size_t(y0 + y) * size_t(stride) + size_t(x0)) * 4],
                        &pixels[(size_t(sy + y) * size_t(stride) + size_t(sx)) * 4], size_t(kCell) * 4);
        paint(x0, y0, s.mark);
        keep(s.address, cellOf[i]);
        drawnCell[s.address] = cellOf[i];
        ++result.marked;
    }

    if (!a.cells.empty()) {
        a.prefix = a.cells.begin()->first;
        for (const auto& [address, cell] : a.cells) {
            size_t n = 0;
            while (n < a.prefix.size() && n < address.size() && a.prefix[n] == address[n]) ++n;
            a.prefix.resize(n);
        }
        a.pixels = std::move(pixels);
        a.width = stride;
        a.height = rows * kCell;
        ++a.revision;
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
