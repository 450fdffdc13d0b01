/*
 * Checks the factor that turns reference units into screen pixels, first as plain arithmetic and
 * then through a live canvas. The arithmetic tests call ComputeScaleFactor on a scaler that
 * belongs to no object, as the screen size is passed in. The canvas test sets the global Screen
 * size and runs a frame, after which the canvas holds the new factor and its children have their
 * new corners.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::uitest {
namespace {

using CanvasScalerTest = UiFixture;
using Mode = CanvasScaler::ScreenMatchMode;

TEST_F(CanvasScalerTest, ScaleFactorFromTheReferenceResolution) {
    const struct {
        Vec2 screen;
        Mode mode;
        float match, want;
    } cases[] = {
        {{1080, 1920}, Mode::MatchWidthOrHeight, 0.f, 1.f},
        {{540, 960}, Mode::MatchWidthOrHeight, 0.5f, 0.5f},
        {{1080, 2400}, Mode::MatchWidthOrHeight, 0.f, 1.f},  // a taller phone, width matched
        {{1080, 2400}, Mode::MatchWidthOrHeight, 1.f, 1.25f},
        {{1080, 2400}, Mode::MatchWidthOrHeight, 0.5f, 1.118034f},  // geometric mean
        {{1080, 2400}, Mode::MatchWidthOrHeight, 7.f, 1.25f},       // match clamped to 1
        {{1080, 2400}, Mode::Expand, 0.f, 1.f},
        {{1080, 2400}, Mode::Shrink, 0.f, 1.25f},
        {{1280, 720}, Mode::MatchWidthOrHeight, 1.f, 0.375f},
        {{0, 0}, Mode::MatchWidthOrHeight, 0.f, 1.f},  // a window minimised to nothing
    };
    // One scaler serves all the cases, so each must set both the mode and the match value. At
    // 1080x2400 the width ratio is 1 and the height ratio 2400 / 1920 = 1.25: Expand takes the
    // smaller, Shrink the larger.
    CanvasScaler s;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " mode " << int(c.mode) << " match "
                                        << c.match);
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.want, 1e-5f);
    }
    // In this mode the screen size plays no part: the factor is scaleFactor as given.
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2.f;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(Vec2(1080, 2400)), 2.f);
}

TEST_F(CanvasScalerTest, CanvasFollowsTheScreenEachPass) {
    canvas->gameObject()->AddComponent<CanvasScaler>();
    RectTransform* rt = Element("e", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(100, 100));
    // The element type is deduced from the first entry, which is why only that one names
    // std::tuple.
    for (const auto& [w, h, side] : {std::tuple{1080, 1920, 100.f}, {540, 960, 50.f}, {2160, 3840, 200.f}}) {
        Screen::width = w;
        Screen::height = h;
        Frame();
        // The element is 100 units wide with its corner at the origin, so at 540x960 the factor is
        // 0.5 and its far corner lies at 50.
        EXPECT_FLOAT_EQ(canvas->scaleFactor, side / 100.f);
        EXPECT_EQ(Corners(rt).second, Vec2(side, side)) << w << "x" << h;
    }
}

TEST_F(CanvasScalerTest, ALandscapeWindowFitsThePortraitReferenceWhenAsked) {
    CanvasScaler s;  // 1080 x 1920, matching the width
    struct Case {
        bool fit;
        Vec2 screen;
        float want;
    };
    // Matching the width of a 1280x720 window gives 1.185, which would make the 1920 reference
    // units of height about 2276 pixels tall. With the flag on, the height decides instead: 0.375.
    // The two portrait screens keep their width ratio.
    for (const Case& c : {Case{false, {1280, 720}, 1280.f / 1080.f}, Case{true, {1280, 720}, 720.f / 1920.f},
                          Case{true, {540, 960}, 0.5f}, Case{true, {1080, 2400}, 1.f}}) {
        CanvasScaler::fitAcrossOrientation = c.fit;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.want, 1e-5f) << c.fit << " " << c.screen.x << "x" << c.screen.y;
    }
    // The flag is static and outlives this test, so it is put back for the others. The loop uses
    // EXPECT rather than ASSERT, so a failed case still gets here.
    CanvasScaler::fitAcrossOrientation = false;
}

}  // namespace
}  // namespace engine::uitest
