/*
 * Checks how a rect's anchors, pivot, position and size turn into corners on screen, and how
 * changes to the transform feed back into them. Most expectations are world corners from the
 * fixture's Corners, which equal screen pixels on the 1:1 canvas with its origin at the lower
 * left. Some checks read the corners straight after a change, while others first run a frame or
 * force an update so that a moved transform and its anchored position agree again.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::uitest {
namespace {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectAtEveryScreenSize) {
    // An edge is the anchor point plus the position, less the pivot's share of the size. For the
    // top-right case at 1080 x 1920 the upper corner is (1080 - 40, 1920 - 120) = (1040, 1800),
    // and the lower one is 300 and 100 less, (740, 1700). With stretched anchors the size is added
    // to the parent's: in the inset case the width is the screen's less 60 and the centre moves by
    // -10, which leaves 20 on the left and 40 on the right.
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        // Expected corners as fractions of the screen plus pixel offsets.
        Vec2 loFrac, loPx, hiFrac, hiPx;
    } cases[] = {
        {"centre, centred pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {.5f, .5f},
         {-50, -25},
         {.5f, .5f},
         {50, 25}},
        {"top-right corner, top-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-40, -120},
         {300, 100},
         {1, 1},
         {-340, -220},
         {1, 1},
         {-40, -120}},
        {"bottom-left, pivot at its corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         {0, 0},
         {10, 20},
         {0, 0},
         {40, 60}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-10, -10},
         {-60, -100},
         {0, 0},
         {20, 40},
         {1, 1},
         {-40, -60}},
        {"stretched across the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 200}, {0, 1}, {0, -200}, {1, 1}, {0, 0}},
    };
    // Two portrait sizes of one shape and a landscape one, so that an anchor tied to the wrong
    // axis shows.
    for (Vec2 screen : {Vec2(1080, 1920), Vec2(720, 1280), Vec2(1280, 720)}) {
        Screen::width = int(screen.x);
        Screen::height = int(screen.y);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(Screen::width) + "x" +
                         std::to_string(Screen::height));
            RectTransform* rt = Element("e", canvas, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
            // No frame runs after the screen size changes, so the corners have to follow the
            // current size by themselves.
            const auto [lo, hi] = Corners(rt);
            const Vec2 wantLo = c.loFrac * screen + c.loPx, wantHi = c.hiFrac * screen + c.hiPx;
            EXPECT_NEAR(lo.x, wantLo.x, 1e-3f);
            EXPECT_NEAR(lo.y, wantLo.y, 1e-3f);
            EXPECT_NEAR(hi.x, wantHi.x, 1e-3f);
            EXPECT_NEAR(hi.y, wantHi.y, 1e-3f);
            Destroy(rt->gameObject());
            // Switched off as well as destroyed, so that it has no part in the next case.
            rt->gameObject()->SetActive(false);
        }
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectScaleAndRotation) {
    RectTransform* panel = Element("panel", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(100, 200), Vec2(400, 300));
    RectTransform* child = Element("child", panel, Vec2(1, 1), Vec2(1, 1), Vec2(1, 1), Vec2(0.f), Vec2(50, 50));
    // The panel spans (100, 200) to (500, 500), and the child hangs in its upper-right corner.
    EXPECT_EQ(Corners(child).second, Vec2(500, 500));

    panel->transform().SetLocalScale(Vec3(2.f));  // about the panel's pivot, its lower-left corner
    // The panel's size doubles from its pivot: 100 + 2 * 400 = 900 and 200 + 2 * 300 = 800.
    EXPECT_EQ(Corners(child).second, Vec2(900, 800));

    // Back to scale 1 so that the rotation is measured alone.
    panel->transform().SetLocalScale(Vec3(1.f));
    panel->transform().SetLocalEulerAngles(Vec3(0, 0, 90));  // counter-clockwise about the pivot
    const Vec2 tip = Corners(child).second;                  // the child's former upper-right corner
    // A quarter turn takes the offset (400, 300) from the pivot to (-300, 400).
    EXPECT_NEAR(tip.x, 100.f - 300.f, 1e-3f);
    EXPECT_NEAR(tip.y, 200.f + 400.f, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
    RectTransform* rt = Element("e", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(10, 10), Vec2(20, 20));
    Frame();
    EXPECT_EQ(Corners(rt).first, Vec2(10, 10));

    rt->transform().SetPosition(rt->transform().Position() + Vec3(0, 1000, 0));  // a panel sliding in
    // Reads the moved transform back into the anchored position: 10 + 1000 = 1010 in y.
    rt->ForceUpdateRectTransforms();
    EXPECT_EQ(rt->anchoredPosition, Vec2(10, 1010));

    // Now the other way round: the new anchored position wins over the place the transform was
    // moved to.
    rt->anchoredPosition = Vec2(300, 40);
    Frame();
    EXPECT_EQ(Corners(rt).first, Vec2(300, 40));

    // Re-parenting keeps the world place, which becomes the new anchored position.
    RectTransform* other = Element("other", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(100, 0), Vec2(500, 500));
    // The new parent must be at its own place, (100, 0), before the child's offset from it is
    // worked out.
    other->ForceUpdateRectTransforms();
    rt->transform().SetParent(&other->transform());
    Frame();
    EXPECT_EQ(Corners(rt).first, Vec2(300, 40));
    // The parent's lower-left corner is at (100, 0), so (300, 40) on screen is (200, 40) from
    // there.
    EXPECT_EQ(rt->anchoredPosition, Vec2(200, 40));
}

TEST_F(RectTransformTest, EdgeInsetsStretchAndOffsets) {
    RectTransform* parent = Element("p", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(400, 200));
    RectTransform* rt = Element("e", parent, Vec2(.5f), Vec2(.5f), Vec2(0.25f, 0.5f), Vec2(7, 7), Vec2(10, 10));

    // The inset is counted from the parent's top at 200: the upper edge is 200 - 30 = 170 and the
    // lower one 170 - 50 = 120. The uneven pivot must not shift the result.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 50);
    // The same along x, which leaves y as set: 400 - 20 = 380 for the right edge and 280 for the
    // left.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 20, 100);
    EXPECT_EQ(Corners(rt).first, Vec2(280, 120));
    EXPECT_EQ(Corners(rt).second, Vec2(380, 170));

    rt->StretchToParent();
    EXPECT_EQ(rt->pivot, Vec2(0.25f, 0.5f)) << "pivot kept";
    EXPECT_EQ(Corners(rt).first, Vec2(0, 0));
    EXPECT_EQ(Corners(rt).second, Vec2(400, 200));

    rt->SetOffsetMin(Vec2(10, 20));
    // Offsets run from the anchors, now the parent's corners, so the upper corner is (400 - 30,
    // 200 - 40) = (370, 160).
    rt->SetOffsetMax(Vec2(-30, -40));
    EXPECT_EQ(Corners(rt).first, Vec2(10, 20));
    EXPECT_EQ(Corners(rt).second, Vec2(370, 160));

    // The rect is 360 wide here and its anchors are stretched. The call has to reach a width of
    // 100 in spite of that.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->rect().width(), 100);
}

TEST_F(RectTransformTest, ScreenAndCanvasPointsConvertBothWays) {
    CanvasScaler* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = Vec2(1080, 1920);
    Screen::width = 540;
    Screen::height = 960;  // half the reference: one canvas unit is half a pixel
    RectTransform* rt = Element("e", canvas, Vec2(1, 1), Vec2(1, 1), Vec2(1, 1), Vec2(-40, -120), Vec2(200, 100));

    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->SizeInCanvasUnits(), Vec2(1080, 1920));
    // Canvas points are counted from the centre of the screen, in canvas units. For the top-right
    // pixel, (540 - 270) / 0.5 = 540 and (960 - 480) / 0.5 = 960.
    EXPECT_EQ(canvas->ScreenToCanvasPoint(Vec2(270, 480)), Vec2(0, 0));
    EXPECT_EQ(canvas->ScreenToCanvasPoint(Vec2(540, 960)), Vec2(540, 960));
    EXPECT_EQ(canvas->CanvasToScreenPoint(Vec2(-540, -960)), Vec2(0, 0));

    // Corners are in screen pixels, so the offsets are halved: 540 - 20 = 520 and 960 - 60 = 900.
    EXPECT_EQ(Corners(rt).second, Vec2(520, 900));
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, Vec2(520, 900), local));
    EXPECT_EQ(local, Vec2(0, 0)) << "the pivot";
    // 100 pixels left of the pivot and 50 below it are 200 and 100 units, the rect's lower-left
    // corner.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, Vec2(420, 850), local));
    EXPECT_EQ(local, Vec2(-200, -100));
    EXPECT_EQ(RectTransformUtility::LocalPointToScreenPoint(*rt, Vec2(-100, -50)), Vec2(470, 875));
    // The rect spans x from 420 to 520 and y from 850 to 900, so these two points lie a pixel to
    // either side of its left edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vec2(421, 851)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vec2(419, 851)));

    rt->transform().SetLocalScale(Vec3(0.f));  // popped to nothing
    // A scale of zero cannot be inverted, so there is no local point and the call reports failure.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, Vec2(520, 900), local));

    canvas->renderMode = RenderMode::WorldSpace;
    // The scale is restored so that only the render mode can make the next conversion fail.
    rt->transform().SetLocalScale(Vec3(1.f));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, Vec2(520, 900), local));
}

}  // namespace
}  // namespace engine::uitest
