/*
 * Checks the link between the Text component and the text layer. The first test turns a
 * component's fields into text settings without any canvas. The second installs the real measuring
 * function and lets a size fitter use it, first on one line and then wrapped. As real glyph widths
 * depend on the fonts, it compares sizes with each other instead of with fixed numbers.
 */
#include "UiFixture.h"
#include "engine/text/FontCollection.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiText.h"

namespace engine::uitest {
namespace {

using UiTextTest = UiFixture;

TEST_F(UiTextTest, SettingsFollowTheElement) {
    // Stands alone without a game object: the conversion takes the size and the scale as
    // arguments.
    Text t;
    t.fontSize = 24;
    t.lineSpacing = 1.5f;
    t.resizeTextForBestFit = true;
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    const struct {
        TextAnchor anchor;
        HorizontalAlign h;
        VerticalAlign v;
    } cases[] = {
        {TextAnchor::UpperLeft, HorizontalAlign::Left, VerticalAlign::Top},
        {TextAnchor::MiddleCenter, HorizontalAlign::Center, VerticalAlign::Middle},
        {TextAnchor::LowerRight, HorizontalAlign::Right, VerticalAlign::Bottom},
        {TextAnchor::UpperRight, HorizontalAlign::Right, VerticalAlign::Top},
    };
    for (const auto& c : cases) {
        t.alignment = c.anchor;
        const TextSettings s = MakeTextSettings(t, Vec2(300, 80), 2.f, Color{1, 0, 0, 1});
        // The anchor's number is printed on failure to tell the cases apart.
        EXPECT_EQ(s.horizontal, c.h) << int(c.anchor);
        EXPECT_EQ(s.vertical, c.v) << int(c.anchor);
        EXPECT_EQ(s.size, Vec2(300, 80));
        EXPECT_FLOAT_EQ(s.fontSize, 24.f);
        EXPECT_FLOAT_EQ(s.pixelsPerUnit, 2.f);
        // Follows from best fit being on; the wrap flag below is off because horizontal overflow
        // is allowed.
        EXPECT_TRUE(s.autoSize);
        EXPECT_FALSE(s.wrap);
        EXPECT_EQ(s.direction, TextDirection::RightToLeft);
    }
}

TEST_F(UiTextTest, FittersMeasureWithTheTextLayer) {
    std::shared_ptr<FontCollection> fonts = FontCollection::Default();
    // Skipping leaves the test before the measuring function is installed, so there is nothing to
    // undo on this path.
    if (!fonts) GTEST_SKIP() << "fonts-noto-core is not installed";
    InstallTextMeasure(fonts);
    RectTransform* rt = Element("label", canvas, Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(0.f), Vec2(10, 10));
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = 40;
    auto* fit = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    t->text = "اهداف: 40%";
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    // A copy, taken before the next rebuild changes the rect.
    const Vec2 shortSize = rt->rect().size;
    t->text = "اهداف: 40% اهداف: 40% اهداف: 40%";
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    const Vec2 longSize = rt->rect().size;
    // The element started 10 wide, so this also shows that the fitter really resized it.
    EXPECT_GT(shortSize.x, 40.f);
    // Three groups and two spaces should be about three times as wide; 2.5 leaves room for
    // differences between fonts.
    EXPECT_GT(longSize.x, 2.5f * shortSize.x);
    EXPECT_FLOAT_EQ(longSize.y, shortSize.y) << "one line either way";

    fit->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    // 1.2 times the width of one group holds that group but not two, so the three groups wrap into
    // three lines.
    rt->sizeDelta.x = shortSize.x * 1.2f;  // room for one group per line
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_NEAR(rt->rect().height(), 3.f * shortSize.y, 1.f);
    // Takes out the measuring function, which is shared by all texts, before the test ends.
    InstallTextMeasure(nullptr);
}

}  // namespace
}  // namespace engine::uitest
