// The UI through GL: rects, fills, Persian text and world-space canvases land on the pixels
// their rects say. Screen points are from the bottom left; screenshots are read top row first.

#include "GlFixture.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace render_test {
namespace {

using engine::Canvas;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

class GlUi : public GlRender {
protected:
    void SetUp() override {
        GlRender::SetUp();
        if (IsSkipped()) return;
        engine::Screen::width = kW;
        engine::Screen::height = kH;
        if (!RenderSystem::HasFonts() && !RenderSystem::LoadFonts(&fontError_)) GTEST_SKIP() << fontError_;
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        canvas_ = go->AddComponent<Canvas>();
    }

    // An element with its lower-left corner at `min` (screen pixels; the canvas is 1:1).
    RectTransform* Place(const char* name, Vec2 min, Vec2 size) {
        GameObject* go = GameObject::Create(name, &canvas_->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = Vec2(0.f);
        rt->pivot = Vec2(0.f);
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return rt;
    }
    Image* Rect(Vec2 min, Vec2 size, const Color& color) {
        auto* image = Place("Image", min, size)->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
    Text* Label(Vec2 min, Vec2 size, const char* text, engine::TextAnchor alignment) {
        auto* t = Place("Text", min, size)->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = 24;
        t->alignment = alignment;
        t->color = {1, 1, 1, 1};
        return t;
    }
    // Screen point (bottom-left origin) to the screenshot's row order.
    static Rgb Pixel(const Decoded& d, int x, int y) { return At(d, x, kH - 1 - y); }

    static bool IsText(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }  // white over the blue-grey sky

    // Bounds of the white text pixels inside [x0, x1) x [y0, y1); false when there are none.
    struct Box {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        int count = 0;
    };
    static Box WhiteIn(const Decoded& d, int x0, int y0, int x1, int y1) {
        Box b;
        for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kW, x1); ++x)
                if (IsText(Pixel(d, x, y))) {
                    b.x0 = std::min(b.x0, x);
                    b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y);
                    b.y1 = std::max(b.y1, y);
                    ++b.count;
                }
        return b;
    }

    Canvas* canvas_ = nullptr;
    static inline std::string fontError_;
};

TEST_F(GlUi, RectFillAndRightAlignedPersianTextLandInTheirRects) {
    Rect({20, 150}, {60, 40}, {0.9f, 0.1f, 0.1f, 1.f});
    Image* dial = Rect({200, 130}, {80, 80}, {0.1f, 0.9f, 0.1f, 1.f});
    dial->type = engine::ImageType::Filled;
    dial->fillMethod = engine::FillMethod::Radial360;
    dial->fillOrigin = 0;  // bottom, sweeping clockwise: half is the left half
    dial->fillAmount = 0.5f;
    Label({20, 20}, {280, 60}, "سلام دوست", engine::TextAnchor::MiddleRight);

    const Decoded d = Shoot();
    ASSERT_EQ(d.width, kW);
    const Rgb red = Pixel(d, 50, 170);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 60);
    EXPECT_LT(Pixel(d, 90, 170).r, 150) << "nothing beyond the rect's right edge";

    const Rgb filled = Pixel(d, 220, 170), empty = Pixel(d, 260, 170);
    EXPECT_GT(filled.g, 200) << "the dial's left half is filled";
    EXPECT_LT(empty.g, 180) << "its right half is not";
    EXPECT_GT(empty.b, empty.g) << "the sky shows through";

    const Box inside = WhiteIn(d, 20, 20, 300, 80);
    ASSERT_GT(inside.count, 100) << "the text is drawn";
    EXPECT_GT(inside.x1, 300 - 12) << "right-aligned: it starts at the right edge";
    EXPECT_GT(inside.x0, 20 + 60) << "and two short words leave the left part empty";
    EXPECT_EQ(WhiteIn(d, 0, 0, kW, 18).count + WhiteIn(d, 0, 82, kW, 128).count + WhiteIn(d, 0, 0, 18, 128).count +
                  WhiteIn(d, 302, 0, kW, 128).count,
              0)
        << "no text pixel outside its rect";

    // Arabic script joins along the baseline: shaped, a word shows a long unbroken stroke;
    // isolated letter forms would leave gaps between every letter.
    int longest = 0;
    for (int y = inside.y0; y <= inside.y1; ++y) {
        int run = 0;
        for (int x = inside.x0; x <= inside.x1; ++x) {
            run = IsText(Pixel(d, x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GT(longest, 20) << "joined letters";
    EXPECT_EQ(RenderSystem::stats().drawCalls, 1) << "rects, fill and glyphs are one batch";
    EXPECT_GT(RenderSystem::stats().uiGlyphs, 5) << RenderSystem::stats().uiItems;
}

TEST_F(GlUi, ColourTagsAndCanvasGroupAlphaTintTheGlyphs) {
    // The second word comes later in the string, so in a right-to-left line it is the left one.
    Label({10, 60}, {300, 60}, "سلام <color=#00ff00>دوست</color>", engine::TextAnchor::MiddleCenter);
    Text* faded = Label({10, 140}, {300, 60}, "سلام", engine::TextAnchor::MiddleCenter);
    faded->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.f;

    const Decoded d = Shoot();
    long greenX = 0, whiteX = 0, greens = 0, whites = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 10; x < 310; ++x) {
            const Rgb c = Pixel(d, x, y);
            if (c.g > 200 && c.r < 90 && c.b < 90) greenX += x, ++greens;
            if (IsText(c)) whiteX += x, ++whites;
        }
    ASSERT_GT(greens, 50);
    ASSERT_GT(whites, 50);
    EXPECT_LT(greenX / greens, whiteX / whites) << "the tagged word is on the left";
    EXPECT_EQ(WhiteIn(d, 10, 140, 310, 200).count, 0) << "a group at alpha 0 hides its text";
}

TEST_F(GlUi, WorldCanvasesDrawInTheSceneBehindNearerObjects) {
    MakeCamera({0, 0, -5});
    GameObject* go = GameObject::Create("Health bar");
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 100};
    go->transform().SetLocalScale(Vec3(0.02f));  // 2 x 2 world units
    go->AddComponent<Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    GameObject* bar = GameObject::Create("Bar", &go->transform());
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->anchorMin = Vec2(0.f);
    barRect->anchorMax = Vec2(1.f);
    barRect->sizeDelta = Vec2(0.f);
    bar->AddComponent<Image>()->color = {0.1f, 0.9f, 0.1f, 1.f};

    Rgb centre = At(Shoot(), kW / 2, kH / 2);
    EXPECT_GT(centre.g, 180) << "the bar faces the camera at the screen centre";
    EXPECT_EQ(RenderSystem::stats().drawCalls, 1);

    MeshRenderer* wall = MakeMesh("Quad", {0, 0, -2}, {0.9f, 0.1f, 0.1f, 1}, 0, Vec3(1.f));
    wall->material()->shader = "Unlit/Color";
    centre = At(Shoot(), kW / 2, kH / 2);
    EXPECT_GT(centre.r, 180) << "a nearer object hides it: the bar is depth tested";
    EXPECT_LT(centre.g, 100);
}

}  // namespace
}  // namespace render_test
