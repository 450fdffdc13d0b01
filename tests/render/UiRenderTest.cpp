// The UI as every backend receives it, checked headless on the null backend: the triangles
// and batches the draw list becomes, what is counted, and that a steady UI allocates nothing.

#include <gtest/gtest.h>

#include <array>

#include "RenderFixture.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

namespace render_test {
namespace {

using engine::Canvas;
using engine::Engine;
using engine::Image;
using engine::RectTransform;
using engine::RenderSystem;
using engine::SpriteAtlas;
using engine::SpriteShape;
using engine::Text;
using engine::Vec2;

// Frames are drawn on request with Draw; SetUp does not install the renderer into the engine step.
// The viewport and engine::Screen are both set to 640 x 480, so that layout and drawing agree and
// one canvas unit is one pixel.
class UiRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset(5);
        RenderSystem::SetBackend(nullptr);
        RenderSystem::Reset();
        RenderSystem::SetViewport(640, 480);
        engine::Screen::width = 640;
        engine::Screen::height = 480;
        // Loading is skipped when an earlier case in the same process has left the fonts in place.
        if (!RenderSystem::HasFonts()) RenderSystem::LoadFonts();
    }
    void TearDown() override {
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        Engine::Reset(0);
    }
    static Canvas* MakeCanvas(engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay) {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        Canvas* c = go->AddComponent<Canvas>();
        c->renderMode = mode;
        return c;
    }
    // Adds an empty rect under the canvas; the caller adds the Image or Text that makes it
    // visible. pos and size are in canvas units.
    static GameObject* Element(Canvas* canvas, Vec2 pos, Vec2 size) {
        GameObject* go = GameObject::Create("Element", &canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go;
    }
    static Text* Label(Canvas* canvas, const char* s) {
        auto* t = Element(canvas, {0, 0}, {300, 60})->AddComponent<Text>();
        t->text = s;
        t->fontSize = 24;
        return t;
    }
    // Renders at once, without a step of the game. The result is a reference to the renderer's
    // last frame, so the next Draw changes what it shows.
    static const engine::RenderFrame& Draw() {
        RenderSystem::RenderNow();
        return RenderSystem::lastFrame();
    }
};

TEST_F(UiRenderTest, RectsFillsAndTextsBecomeTrianglesInOneScreenBatch) {
    Canvas* canvas = MakeCanvas();
    Element(canvas, {-100, 0}, {50, 50})->AddComponent<Image>();
    auto* dial = Element(canvas, {100, 0}, {50, 50})->AddComponent<Image>();
    dial->type = engine::ImageType::Filled;
    dial->fillMethod = engine::FillMethod::Radial360;
    // A fill of 0.3 sweeps 108 degrees from the start, past the corner at 45 degrees and short of
    // the one at 135. A square outline bends just at its corners, so the fan needs one extra point
    // there.
    dial->fillAmount = 0.3f;  // centre, start, the corner at 45 degrees, end: two triangles
    Text* text = Label(canvas, "سلام");
    const auto& f = Draw();
    // Plain rects, a partial fill and glyphs share one batch, which is why a vertex carries its
    // own mark for being a glyph.
    ASSERT_EQ(f.uiBatches.size(), 1u);
    EXPECT_FALSE(f.uiBatches[0].world);
    const auto* layout = RenderSystem::ui().LayoutOf(text);
    ASSERT_NE(layout, nullptr);
    ASSERT_FALSE(layout->quads.empty()) << "the Persian font is installed (fonts-noto-core)";
    const size_t glyphs = layout->quads.size();
    EXPECT_EQ(f.uiVertices.size(), 6 + 2 * 3 + 6 * glyphs);
    // The first 12 vertices are the rect's 6 and the dial's 6; items come in creation order, so
    // the rest are glyphs.
    for (size_t k = 12; k < f.uiVertices.size(); ++k) {  // glyphs land on whole pixels, a texel each
        const auto& v = f.uiVertices[k];
        EXPECT_EQ(v.x, std::round(v.x));
        EXPECT_EQ(v.y, std::round(v.y));
    }
    const auto& s = RenderSystem::stats();
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.uiItems, 3);
    EXPECT_EQ(s.uiGlyphs, int(glyphs));
    EXPECT_EQ(s.uiTriangles, int(2 + 2 + 2 * glyphs));

    // Fading the dial out, and the text's group to 0, drops them from the frame.
    dial->color.a = 0.f;
    // Two ways to be invisible, the colour's own alpha and a group's alpha above it; either drops
    // the item before it costs vertices, which leaves the plain rect's 2 triangles.
    text->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
    Draw();
    EXPECT_EQ(RenderSystem::stats().uiItems, 1);
    EXPECT_EQ(RenderSystem::stats().uiTriangles, 2);
}

TEST_F(UiRenderTest, RoundedPanelsKeepTheirCornersOnAnyRect) {
    // 400 x 100 units on a 1:1 canvas: the corner slices stay 32 px wide and tall.
    Element(MakeCanvas(), {0, 0}, {400, 100})->AddComponent<Image>()->sprite = "ui/panel";
    const auto& f = Draw();
    // The sprite is cut into 3 x 3 slices of 6 vertices each. Corners keep 32 px, so the middle
    // takes the rest: 336 px across and 36 px up.
    ASSERT_EQ(f.uiVertices.size(), 9u * 6u);
    float minX = 1e9f, minY = 1e9f;
    for (const auto& v : f.uiVertices) minX = std::min(minX, v.x), minY = std::min(minY, v.y);
    float cornerX = 0.f, cornerY = 0.f;  // the far corner of the bottom-left slice
    // The bottom-left slice comes first in the list, so its six vertices are enough to measure a
    // corner.
    for (int k = 0; k < 6; ++k)
        cornerX = std::max(cornerX, f.uiVertices[k].x), cornerY = std::max(cornerY, f.uiVertices[k].y);
    EXPECT_FLOAT_EQ(cornerX - minX, 32.f);
    EXPECT_FLOAT_EQ(cornerY - minY, 32.f);
}

TEST_F(UiRenderTest, PreserveAspectCentresTheSquareSprite) {
    auto* icon = Element(MakeCanvas(), {0, 0}, {200, 100})->AddComponent<Image>();
    icon->sprite = "ui/icon_circle";
    icon->preserveAspect = true;
    const auto& f = Draw();
    ASSERT_EQ(f.uiVertices.size(), 6u);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& v : f.uiVertices)
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    // The largest square in 200 x 100 is 100 x 100, from x = 270 to 370 around the screen's
    // middle.
    EXPECT_FLOAT_EQ(x1 - x0, 100.f);
    EXPECT_FLOAT_EQ(y1 - y0, 100.f);
    EXPECT_FLOAT_EQ(0.5f * (x0 + x1), 320.f) << "centred in the rect";
}

// A rect's sprite is resolved once and kept; a new address (also one written in place, of the
// same length) or new family rules resolve it again in the very next frame.
TEST_F(UiRenderTest, ASpriteChangeShowsInTheNextFrame) {
    auto* image = Element(MakeCanvas(), {0, 0}, {100, 100})->AddComponent<Image>();
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    // Draws a frame and returns the lowest u and v, the corner of the atlas cell that was sampled.
    // The comparison with at() is exact, so the cell's coordinates must reach the vertices
    // unchanged.
    auto sampled = [&] {
        const auto& f = Draw();
        EXPECT_EQ(f.uiVertices.size(), 6u);
        float u = 1e9f, v = 1e9f;
        for (const auto& vertex : f.uiVertices) u = std::min(u, vertex.u), v = std::min(v, vertex.v);
        return std::pair(u, v);
    };
    auto at = [&](SpriteShape s) { return std::pair(atlas.Cell(s).u0, atlas.Cell(s).v0); };
    image->sprite = "ui/circle";
    EXPECT_EQ(sampled(), at(SpriteShape::Circle));
    EXPECT_EQ(sampled(), at(SpriteShape::Circle)) << "kept";
    // "ui/circle" becomes "ui/arrow_" in place: a cache that compared just the address of the text
    // or its length would miss the change; the characters themselves have to count.
    image->sprite.replace(3, 6, "arrow_");  // same length, same buffer
    EXPECT_EQ(sampled(), at(SpriteShape::Arrow));
    static constexpr std::array<SpriteAtlas::WordRule, 1> kRules{{{"arrow", SpriteShape::Tracked}}};
    // The sprite text stays the same here, so the change of rules must itself make the kept result
    // invalid.
    SpriteAtlas::SetFamilyRules("ui/", kRules);
    EXPECT_EQ(sampled(), at(SpriteShape::Tracked)) << "the rules changed";
    SpriteAtlas::SetFamilyRules({}, {});
    EXPECT_EQ(sampled(), at(SpriteShape::Arrow));
}

TEST_F(UiRenderTest, WorldCanvasesGoToTheScenePassAndNeedItsCamera) {
    Canvas* world = MakeCanvas(engine::RenderMode::WorldSpace);
    Element(world, {0, 0}, {50, 10})->AddComponent<Image>();
    Element(MakeCanvas(), {0, 0}, {50, 50})->AddComponent<Image>();
    Draw();
    EXPECT_EQ(RenderSystem::stats().drawCalls, 1) << "no camera: only the screen batch is drawn";
    MakeCamera();
    const auto& f = Draw();
    ASSERT_EQ(f.uiBatches.size(), 2u);
    EXPECT_TRUE(f.uiBatches[0].world) << "world items first";
    EXPECT_FALSE(f.uiBatches[1].world);
    EXPECT_EQ(RenderSystem::stats().drawCalls, 2);

    // A label on a world canvas: its glyphs lie in the canvas's plane, inside its rect.
    world->transform().SetPosition({10, 5, 20});
    world->transform().SetLocalScale(Vec3(0.01f));  // 200 x 100 units: 2 x 1 m
    auto* label = Element(world, {0, 0}, {200, 100})->AddComponent<Text>();
    label->text = "ابابیل ۳";
    label->fontSize = 20;
    label->alignment = engine::TextAnchor::MiddleCenter;
    const auto& g = Draw();
    ASSERT_TRUE(g.uiBatches[0].world);
    int glyphVertices = 0;
    // A batch is a range of the shared vertex list. It also holds the image's vertices, so the
    // glyph mark picks out those of the label.
    for (uint32_t k = g.uiBatches[0].first; k < g.uiBatches[0].first + g.uiBatches[0].count; ++k) {
        const auto& v = g.uiVertices[k];
        if (v.glyph < 0.5f) continue;
        ++glyphVertices;
        // The canvas is centred on (10, 5, 20) and measures 2 x 1 m, hence x from 9 to 11 and y
        // from 4.5 to 5.5.
        EXPECT_NEAR(v.z, 20.f, 1e-4f);
        EXPECT_GE(v.x, 9.f - 1e-4f);
        EXPECT_LE(v.x, 11.f + 1e-4f);
        EXPECT_GE(v.y, 4.5f - 1e-4f);
        EXPECT_LE(v.y, 5.5f + 1e-4f);
    }
    EXPECT_GT(glyphVertices, 0);
}

TEST_F(UiRenderTest, ColourChangesReuseTheLayoutAndTagsKeepTheirColour) {
    Canvas* canvas = MakeCanvas();
    Text* text = Label(canvas, "<color=#ff0000>۱۲</color> سلام");
    text->color = {0, 0, 1, 1};
    const auto& f = Draw();
    const auto* layout = RenderSystem::ui().LayoutOf(text);
    ASSERT_NE(layout, nullptr);
    ASSERT_FALSE(layout->quads.empty());
    // Packed with red in the lowest byte and alpha in the highest, 0xAABBGGRR.
    const uint32_t red = 0xff0000ffu, blue = 0xffff0000u;
    int reds = 0, blues = 0;
    for (const auto& v : f.uiVertices) (v.rgba == red ? reds : v.rgba == blue ? blues : reds) += 1;
    EXPECT_GT(reds, 0);
    EXPECT_GT(blues, 0);
    EXPECT_EQ(reds + blues, int(f.uiVertices.size())) << "every glyph is either the tag's or the text's colour";

    // A new colour moves no glyph, so the layout must be the same object as before. Alpha 0.5
    // becomes 0x80 in the top byte.
    text->color = {0, 1, 0, 0.5f};
    const auto& g = Draw();
    EXPECT_EQ(RenderSystem::ui().LayoutOf(text), layout) << "the same cached layout";
    bool halfRed = false;
    for (const auto& v : g.uiVertices) halfRed = halfRed || v.rgba == 0x800000ffu;
    EXPECT_TRUE(halfRed) << "the tag keeps its colour and takes the text's alpha";
}

TEST_F(UiRenderTest, AScaleTweenStretchesGlyphsUntilTheSizeSettles) {
    Text* text = Label(MakeCanvas(), "سلام");
    // Each call draws one frame, so the number of calls counts the frames for which a scale has
    // held.
    auto glyphHeight = [&] {
        const auto& f = Draw();
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : f.uiVertices) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
        return hi - lo;
    };
    const float h1 = glyphHeight();
    const int glyphs = RenderSystem::ui().atlas().glyphCount();
    // A pop from 1.05 to 1: no frame but the last (settled) rasterises anew.
    for (float s : {1.05f, 1.04f, 1.03f, 1.02f, 1.01f}) {
        text->transform().SetLocalScale(Vec3(s));
        EXPECT_NEAR(glyphHeight(), h1 * s, 1.f) << s;
    }
    EXPECT_EQ(RenderSystem::ui().atlas().glyphCount(), glyphs) << "stretched, not rasterised again";
    // The first frame at 1.05 still stretches; the second finds the scale unchanged and takes it
    // as settled.
    text->transform().SetLocalScale(Vec3(1.05f));
    glyphHeight();
    glyphHeight();  // settled: sharp glyphs of that size
    EXPECT_GT(RenderSystem::ui().atlas().glyphCount(), glyphs);
    EXPECT_NEAR(RenderSystem::ui().LayoutOf(text)->pixelsPerUnit, 1.05f, 1e-5f);
    // A step from 1.05 to 2 is too big to stretch, so one frame is enough.
    text->transform().SetLocalScale(Vec3(2.f));
    glyphHeight();  // a jump rasterises at once
    EXPECT_NEAR(RenderSystem::ui().LayoutOf(text)->pixelsPerUnit, 2.f, 1e-5f);
}

TEST_F(UiRenderTest, ASteadyUiFrameAllocatesNothing) {
    if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting needs glibc without sanitizers";
    Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 20; ++i) Element(canvas, {float(i * 10), 0}, {8, 8})->AddComponent<Image>()->sprite = "ui/ring";
    Text* text = Label(canvas, "امتیاز <color=#878787>/10</color>7");
    auto* group = text->gameObject()->AddComponent<engine::CanvasGroup>();
    // These frames build the layouts, glyphs and buffers, so that what is counted afterwards is
    // the cost of a repeated frame.
    for (int i = 0; i < 3; ++i) Draw();
    alloc_count::Arm();
    for (int i = 0; i < 10; ++i) {
        // Runs from 0.5 to 0.95, clear of 0, where the text would be dropped and the frame would
        // have less to do.
        group->alpha = 0.5f + 0.05f * float(i);  // a fade: colours change, layouts do not
        RenderSystem::RenderNow();
    }
    EXPECT_EQ(alloc_count::Disarm(), 0);
}

TEST(SpriteAtlas, AddressesPickShapesByKeyword) {
    // The game's family rules for its unit icons, tried first under their prefix.
    static constexpr std::array<SpriteAtlas::WordRule, 4> kFamilies{{{"soldier", SpriteShape::Infantry},
                                                                     {"tank", SpriteShape::Tracked},
                                                                     {"halo", SpriteShape::Helicopter},
                                                                     {"torpedo", SpriteShape::Missile}}};
    SpriteAtlas::SetFamilyRules("icons/units/", kFamilies);
    // A second prefix keeps its own rules beside the first.
    static constexpr std::array<SpriteAtlas::WordRule, 1> kWeapons{{{"hydra", SpriteShape::Missile}}};
    SpriteAtlas::SetFamilyRules("icons/weapons/", kWeapons);
    struct Case {
        const char* address;
        SpriteShape shape;
    };
    // The rows fix how rules are chosen. Case is ignored, and a folder name picks no built-in
    // shape, so circle/plain is Plain. A family's words hold under its own prefix: Hydra70 is a
    // missile among weapons and Plain among units. A family address that meets none of its words
    // falls through to the built-in ones, as ui_ring does, and the longer coin_stack wins over
    // coin.
    for (const Case& c : {Case{"", SpriteShape::Plain},
                          {"ui/background", SpriteShape::Plain},
                          {"ui/indicator_arrow", SpriteShape::Arrow},
                          {"ui/protection_marker", SpriteShape::Diamond},
                          {"ui/entity_button_frame", SpriteShape::Frame},
                          {"UI/Reload_Ring", SpriteShape::Ring},
                          {"hud/crosshair", SpriteShape::Crosshair},
                          {"ui/radial_dial", SpriteShape::Circle},
                          {"ui/health_bar", SpriteShape::Rounded},
                          {"circle/plain", SpriteShape::Plain},
                          {"icons/units/Soldier", SpriteShape::Infantry},
                          {"icons/units/c90Tank", SpriteShape::Tracked},
                          {"icons/units/Halo", SpriteShape::Helicopter},
                          {"icons/units/Torpedo", SpriteShape::Missile},
                          {"icons/units/ui_ring", SpriteShape::Ring},
                          {"icons/weapons/Hydra70", SpriteShape::Missile},
                          {"icons/units/Hydra70", SpriteShape::Plain},
                          {"icons/weapons/Tank", SpriteShape::Plain},
                          {"ui/halo", SpriteShape::Ring},
                          {"ui/soldier_panel", SpriteShape::Rounded},
                          {"ui/hand", SpriteShape::Hand},
                          {"ui/coin", SpriteShape::Coin},
                          {"ui/coin_stack", SpriteShape::CoinStack},
                          {"ui/banknote", SpriteShape::Banknote},
                          {"ui/banknote_stack", SpriteShape::BanknoteStack},
                          {"ui/chest", SpriteShape::Chest},
                          {"ui/energy_bolt", SpriteShape::Bolt},
                          {"ui/wrench", SpriteShape::Wrench},
                          {"ui/shield", SpriteShape::Shield},
                          {"icons/cards/S_ThunderBolt", SpriteShape::Plain},
                          {"ui/card_back", SpriteShape::Rounded}})
        EXPECT_EQ(SpriteAtlas::ShapeFor(c.address), c.shape) << c.address;
    // Dropping the rules leaves the built-in words, where halo means a ring rather than the
    // helicopter of the units family.
    SpriteAtlas::SetFamilyRules({}, {});
    EXPECT_EQ(SpriteAtlas::ShapeFor("icons/units/Halo"), SpriteShape::Ring) << "without rules, the built-in ones";

    // Coverage: a disc is solid at its centre and clear in its cell's corner; a ring the other
    // way round at the centre.
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    // Looks up one texel at a fraction of the shape's cell; the atlas is a square of kSize, one
    // value per texel, row after row. u and v must stay below 1, or the texel belongs to what lies
    // beyond the cell.
    auto coverage = [&](SpriteShape s, float u, float v) {
        const auto& c = atlas.Cell(s);
        const int x = int((c.u0 + (c.u1 - c.u0) * u) * SpriteAtlas::kSize);
        const int y = int((c.v0 + (c.v1 - c.v0) * v) * SpriteAtlas::kSize);
        return atlas.pixels()[size_t(y) * SpriteAtlas::kSize + size_t(x)];
    };
    EXPECT_EQ(coverage(SpriteShape::Circle, 0.5f, 0.5f), 255);
    // 0.48 off centre on both axes is 0.68 of a cell away, outside a disc that can reach 0.5 at
    // the most.
    EXPECT_EQ(coverage(SpriteShape::Circle, 0.02f, 0.02f), 0);
    EXPECT_EQ(coverage(SpriteShape::Ring, 0.5f, 0.5f), 0);
    EXPECT_EQ(coverage(SpriteShape::Ring, 0.5f, 0.05f), 255);
    EXPECT_EQ(coverage(SpriteShape::Arrow, 0.5f, 0.9f), 255) << "the tip points up";
    EXPECT_EQ(coverage(SpriteShape::Arrow, 0.1f, 0.9f), 0);
    EXPECT_EQ(coverage(SpriteShape::Plain, 0.f, 0.f), 255);
    EXPECT_EQ(coverage(SpriteShape::Infantry, 0.5f, 0.84f), 255) << "the soldier's head";
    EXPECT_EQ(coverage(SpriteShape::Infantry, 0.05f, 0.95f), 0);
    EXPECT_EQ(coverage(SpriteShape::Tracked, 0.95f, 0.57f), 255) << "the gun points forward";
    EXPECT_EQ(coverage(SpriteShape::Hand, 0.42f, 0.06f), 255) << "the fingertip, at the bottom";
    EXPECT_EQ(coverage(SpriteShape::Hand, 0.8f, 0.06f), 0) << "one finger points, not the fist";
}

}  // namespace
}  // namespace render_test
