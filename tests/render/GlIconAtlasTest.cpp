// Pictures of models for the UI: each subject drawn alone into its own cell of one texture,
// shown by the images that name it in the same batch as every other rect, and the generated
// silhouettes kept when nothing can be drawn.

#include <utility>

#include "GlFixture.h"
#include "engine/core/Screen.h"
#include "engine/render/IconAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace render_test {
namespace {

using engine::IconAtlas;

// A switched-off look of one box of that size and colour.
GameObject* BoxLook(const char* name, const Vec3& size, const Color& color) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    MakeMesh("Box", {0, size.y * 0.5f, 0}, color, 0.f, size, &root->transform());
    return root;
}

struct Mask {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, filled = 0;
    Rgb mean{0, 0, 0};
    float Aspect() const { return float(x1 - x0 + 1) / float(y1 - y0 + 1); }
};

// The opaque pixels of the icon at `address` in the atlas.
Mask MaskOf(std::string_view address) {
    Mask m;
    const engine::SpriteCell* cell = IconAtlas::Find(address);
    if (!cell) return m;
    const int w = IconAtlas::width(), h = IconAtlas::height();
    const int cx = int(cell->u0 * float(w)), cy = int(cell->v0 * float(h));
    long r = 0, g = 0, b = 0;
    for (int y = cy; y < cy + IconAtlas::kCell; ++y)
        for (int x = cx; x < cx + IconAtlas::kCell; ++x) {
            const uint8_t* p = &IconAtlas::pixels()[(size_t(y) * size_t(w) + size_t(x)) * 4];
            if (p[3] == 0) continue;
            m.x0 = std::min(m.x0, x), m.x1 = std::max(m.x1, x), m.y0 = std::min(m.y0, y), m.y1 = std::max(m.y1, y);
            ++m.filled;
            r += p[0], g += p[1], b += p[2];
        }
    if (m.filled) m.mean = {int(r / m.filled), int(g / m.filled), int(b / m.filled)};
    return m;
}

class GlIcons : public GlRender {
protected:
    void TearDown() override {
        IconAtlas::Clear();
        GlRender::TearDown();
    }
    // A screen canvas of one image per sprite address, 100 pixels apart along the bottom.
    void Menu(std::initializer_list<const char*> sprites) {
        engine::Screen::width = kW;
        engine::Screen::height = kH;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        float x = 10.f;
        for (const char* sprite : sprites) {
            GameObject* go = GameObject::Create(sprite, &canvas->transform());
            auto* rt = go->AddComponent<engine::RectTransform>();
            rt->anchorMin = rt->anchorMax = rt->pivot = engine::Vec2(0.f);
            rt->anchoredPosition = {x, 10.f};
            rt->sizeDelta = {90.f, 90.f};
            auto* image = go->AddComponent<engine::Image>();
            image->sprite = sprite;
            image->color = {1, 1, 1, 1};
            x += 100.f;
        }
    }
};

TEST_F(GlIcons, EachModelGetsItsOwnPictureAndMenusDrawThemInTheSameBatch) {
    GameObject* tank = BoxLook("tank", {6, 1.5f, 3}, {0.9f, 0.15f, 0.1f, 1});
    GameObject* mast = BoxLook("mast", {0.6f, 8, 0.6f}, {0.1f, 0.7f, 0.2f, 1});
    const std::vector<IconAtlas::Subject> subjects{{"icons/units/Tank", tank}, {"icons/units/Mast", mast}};
    const IconAtlas::Result result = IconAtlas::Render(subjects);
    ASSERT_EQ(result.drawn, 2);
    EXPECT_FALSE(tank->activeSelf());  // handed back as they came
    EXPECT_FALSE(mast->activeSelf());
    EXPECT_EQ(RenderSystem::width(), kW);  // the viewport too
    EXPECT_EQ(IconAtlas::Find("icons/units/Jeep"), nullptr);
    EXPECT_EQ(IconAtlas::Find("ui/panel"), nullptr);

    // Not blank, and each its own shape and colour: the long hull lies wide, the mast stands tall.
    const Mask wide = MaskOf("icons/units/Tank"), tall = MaskOf("icons/units/Mast");
    const int cell = IconAtlas::kCell * IconAtlas::kCell;
    EXPECT_GT(wide.filled, cell / 20);
    EXPECT_GT(tall.filled, cell / 50);
    EXPECT_LT(wide.filled, cell * 9 / 10);  // the background was cut out around it
    EXPECT_GT(wide.Aspect(), 1.5f);
    EXPECT_LT(tall.Aspect(), 0.5f);
    EXPECT_GT(wide.mean.r, wide.mean.g + 60);
    EXPECT_GT(tall.mean.g, tall.mean.r + 60);

    // Menus: the pictures and a plain panel in one UI batch, as many draw calls as silhouettes.
    GameObject::Create("Eye")->AddComponent<Camera>();
    Menu({"icons/units/Tank", "icons/units/Mast", "ui/panel"});
    const Decoded shot = Shoot();
    const int withIcons = RenderSystem::stats().drawCalls;
    EXPECT_EQ(RenderSystem::lastFrame().uiBatches.size(), 1u);
    // The tank's picture sits in the middle of its rect: red, from the texture, though the
    // image is tinted white.
    bool red = false;
    for (int x = 20; x < 90 && !red; ++x) {
        const Rgb c = At(shot, x, kH - 1 - 55);
        red = c.r > 120 && c.g < 90 && c.b < 90;
    }
    EXPECT_TRUE(red);
    IconAtlas::Clear();
    Shoot();
    EXPECT_EQ(RenderSystem::stats().drawCalls, withIcons);
}

TEST_F(GlIcons, ALoadedBattleWithItsSunAndGroundStaysOutOfThePictures) {
    // As a level started from the command line has it before the icons are drawn.
    MakeLight();
    MakeMesh("Box", {0, -1, 0}, {0.2f, 0.9f, 0.2f, 1}, 0.f, {500, 1, 500});  // a green ground
    GameObject* tank = BoxLook("tank", {6, 1.5f, 3}, {0.9f, 0.15f, 0.1f, 1});
    const std::vector<IconAtlas::Subject> subjects{{"icons/units/Tank", tank}};
    ASSERT_EQ(IconAtlas::Render(subjects).drawn, 1);
    const Mask m = MaskOf("icons/units/Tank");
    EXPECT_GT(m.Aspect(), 1.5f);  // the hull alone, cut out: no ground or sky around it
    EXPECT_GT(m.mean.r, m.mean.g + 60);
    EXPECT_LT(m.filled, IconAtlas::kCell * IconAtlas::kCell * 9 / 10);
}

TEST_F(GlIcons, CopiesOfAModelShowItsPictureAndAMarkTellsThemApart) {
    GameObject* tank = BoxLook("tank", {6, 1.5f, 3}, {0.9f, 0.15f, 0.1f, 1});
    IconAtlas::Mark up{engine::SpriteShape::Arrow, {0.2f, 0.4f, 1.f, 1}};
    IconAtlas::Mark ring{engine::SpriteShape::Ring, {0.2f, 1.f, 0.3f, 1}};
    const std::vector<IconAtlas::Subject> subjects{
        {"icons/models/Tank", tank},
        {"icons/cards/Plain", nullptr, "icons/models/Tank", {}},
        {"icons/cards/Up", nullptr, "icons/models/Tank", up},
        {"icons/cards/Ring", nullptr, "icons/models/Tank", ring},
        {"icons/cards/Button", nullptr, "icons/cards/Up", {}},      // a copy of a copy
        {"icons/cards/Missing", nullptr, "icons/models/None", up},  // names nothing drawn
    };
    const IconAtlas::Result result = IconAtlas::Render(subjects);
    EXPECT_EQ(result.drawn, 1);  // the model once
    EXPECT_EQ(result.marked, 2);
    EXPECT_EQ(IconAtlas::Find("icons/cards/Missing"), nullptr);
    const engine::SpriteCell* model = IconAtlas::Find("icons/models/Tank");
    const engine::SpriteCell* plain = IconAtlas::Find("icons/cards/Plain");
    const engine::SpriteCell* marked = IconAtlas::Find("icons/cards/Up");
    const engine::SpriteCell* button = IconAtlas::Find("icons/cards/Button");
    ASSERT_TRUE(model && plain && marked && button);
    EXPECT_EQ(plain->u0, model->u0);  // no mark: the model's own cell
    EXPECT_EQ(plain->v0, model->v0);
    EXPECT_NE(marked->u0, model->u0);
    EXPECT_EQ(button->u0, marked->u0);

    // The badge's corner (top left) carries the mark's colour; the rest is the model's picture.
    auto corner = [](std::string_view address) {
        const engine::SpriteCell* c = IconAtlas::Find(address);
        const int w = IconAtlas::width(), h = IconAtlas::height();
        const int cx = int(c->u0 * float(w)), cy = int(c->v0 * float(h)) + IconAtlas::kCell - 56;
        Rgb sum{0, 0, 0};
        int n = 0;
        for (int y = cy; y < cy + 52; ++y)
            for (int x = cx; x < cx + 52; ++x) {
                const uint8_t* p = &IconAtlas::pixels()[(size_t(y) * size_t(w) + size_t(x)) * 4];
                if (p[3] == 0) continue;
                sum.r += p[0], sum.g += p[1], sum.b += p[2];
                ++n;
            }
        return std::pair(n, n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : sum);
    };
    const auto [upN, upMean] = corner("icons/cards/Up");
    const auto [ringN, ringMean] = corner("icons/cards/Ring");
    EXPECT_GT(upN, 1500);  // the badge's disc is opaque
    EXPECT_GT(upMean.b, upMean.g + 15);
    EXPECT_GT(ringMean.g, ringMean.b + 15);
    const Mask whole = MaskOf("icons/cards/Up"), original = MaskOf("icons/models/Tank");
    EXPECT_GT(whole.filled, original.filled);
    EXPECT_GT(whole.mean.r, whole.mean.b);  // still the red tank
}

TEST(IconAtlasHeadless, NothingIsDrawnAndTheSilhouettesStay) {
    engine::Engine::Reset(5);
    RenderSystem::SetBackend(nullptr);  // the null backend gives no pixels
    RenderSystem::SetViewport(320, 240);
    GameObject* look = BoxLook("tank", {6, 1.5f, 3}, {1, 0, 0, 1});
    const std::vector<IconAtlas::Subject> subjects{{"icons/units/Tank", look}};
    EXPECT_EQ(IconAtlas::Render(subjects).drawn, 0);
    EXPECT_TRUE(IconAtlas::Empty());
    EXPECT_EQ(IconAtlas::Find("icons/units/Tank"), nullptr);
    EXPECT_FALSE(look->activeSelf());

    // The image keeps sampling the generated atlas (page 0) at the silhouette's cell.
    engine::Screen::width = 320;
    engine::Screen::height = 240;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("Icon", &canvas->transform());
    go->AddComponent<engine::RectTransform>()->sizeDelta = {64.f, 64.f};
    go->AddComponent<engine::Image>()->sprite = "icons/units/Tank";
    RenderSystem::Install();
    RenderSystem::RenderNow();
    const auto& vertices = RenderSystem::lastFrame().uiVertices;
    ASSERT_FALSE(vertices.empty());
    const engine::SpriteCell& cell = engine::SpriteAtlas::Get().Cell("icons/units/Tank");
    for (const engine::UiVertex& v : vertices) {
        EXPECT_EQ(v.glyph, 0.f);
        EXPECT_GE(v.u, cell.u0 - 1e-6f);
        EXPECT_LE(v.u, cell.u1 + 1e-6f);
    }
    RenderSystem::Uninstall();
    engine::Engine::Reset(0);
}

}  // namespace
}  // namespace render_test
