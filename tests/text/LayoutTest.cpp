// Text layout: visual order on screen, line breaking, alignment, auto-size, colours, atlas.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextTestUtil.h"
#include "engine/core/Log.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace {

using engine::HorizontalAlign;
using engine::TextLayout;
using engine::TextLayouter;
using engine::TextSettings;
using engine::VerticalAlign;

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        TEXT_REQUIRE_FONTS();
        layouter = std::make_unique<TextLayouter>(texttest::Fonts());
    }
    // Each call returns a fresh layout, so a test can compare several, while the layouter is
    // reused between calls.
    TextLayout Build(const std::string& text, const TextSettings& s, engine::GlyphAtlas* atlas = nullptr) {
        TextLayout out;
        layouter->Build(text, s, out, atlas);
        return out;
    }
    // The logical chars of the glyphs, left to right on screen.
    static std::u32string Screen(const TextLayout& l) {
        std::vector<const engine::TextGlyph*> g;
        for (const auto& x : l.glyphs) g.push_back(&x);
        // Sorts by pen position, since the glyph list alone would not prove what is seen on
        // screen. The sort is stable, so glyphs with equal pens keep their list order.
        std::stable_sort(g.begin(), g.end(), [](auto* a, auto* b) { return a->origin.x < b->origin.x; });
        std::u32string s;
        // charIndex points into the parsed text, from which recognised tags are gone, not into the
        // source string.
        for (auto* x : g) s.push_back(l.text.chars[x->charIndex]);
        return s;
    }
    std::unique_ptr<TextLayouter> layouter;
};

const std::string kSentence = "امروز سه ماموریت را با پهپاد و خیبرشکن تمام کن تا جایزه بگیری";

TEST_F(Layout, GlyphsSitInTheNumberRuleOrder) {
    TextSettings s;
    s.size = {500, 100};
    s.fontSize = 20;
    s.wrap = false;
    struct Case {
        const char* text;
        const char32_t* screen;
    };
    // Digits inside a group keep their order while the groups run from right to left: 567, 234, 1
    // shows as 1,234,567. In the last case the text without tags is /107, but the tag boundary
    // keeps 10 and 7 apart, so 7 stands to the left of /10.
    const Case cases[] = {
        {"05:02", U"02:05"},
        {"567,234,1", U"1,234,567"},
        {"10/3", U"3/10"},
        {"<color=#878787>/10</color>7", U"7/10"},
    };
    for (const Case& c : cases) {
        const TextLayout l = Build(c.text, s);
        EXPECT_EQ(Screen(l), c.screen) << c.text;
        // Pens advance left to right in the glyph list.
        for (size_t i = 1; i < l.glyphs.size(); ++i) EXPECT_GT(l.glyphs[i].origin.x, l.glyphs[i - 1].origin.x);
    }
}

TEST_F(Layout, ColourTagsColourTheirGlyphs) {
    TextSettings s;
    s.size = {300, 100};
    s.color = {1, 1, 1, 1};
    const TextLayout l = Build("<color=#878787>/10</color>7", s);
    ASSERT_EQ(l.glyphs.size(), 4u);
    // 0x87 is 135, so each channel is 135 / 255, about 0.53. The colours are compared exactly,
    // without a tolerance.
    const float grey = 0x87 / 255.f;
    for (const auto& g : l.glyphs) {
        // The glyph is identified by its char, because list order follows the screen, where 7
        // comes first although it is last in the text.
        const bool isSeven = l.text.chars[g.charIndex] == U'7';
        const engine::Color expected = isSeven ? engine::Color{1, 1, 1, 1} : engine::Color{grey, grey, grey, 1};
        EXPECT_EQ(g.color, expected);
    }
    // A colour change inside a Persian word neither splits its shaping nor its joining.
    const TextLayout plain = Build("\u0633\u0644\u0627\u0645", s);
    const TextLayout tinted = Build("\u0633<color=#ff0000>\u0644</color>\u0627\u0645", s);
    ASSERT_EQ(plain.glyphs.size(), tinted.glyphs.size());
    for (size_t i = 0; i < plain.glyphs.size(); ++i) EXPECT_EQ(plain.glyphs[i].glyph, tinted.glyphs[i].glyph);
}

TEST_F(Layout, WrapsAtSpacesWithinTheWidth) {
    TextSettings s;
    s.fontSize = 20;
    s.size = {10000, 1000};
    // At this width the sentence stays on one line. Taking the widths below as fractions of it
    // keeps the test independent of the font's metrics.
    const float full = Build(kSentence, s).lines.at(0).width;
    size_t previousLines = 1;
    for (float width : {full * 0.7f, full * 0.45f, full * 0.25f}) {
        s.size = {width, 1000};
        const TextLayout l = Build(kSentence, s);
        EXPECT_TRUE(l.fits);
        // Each narrower width must add at least one line; the count starts at 1, so even 0.7 of
        // the full width has to wrap.
        EXPECT_GT(l.lines.size(), previousLines);
        previousLines = l.lines.size();
        int covered = 0;
        for (size_t k = 0; k < l.lines.size(); ++k) {
            const auto& line = l.lines[k];
            EXPECT_LE(line.width, width + 1e-3f);
            if (k > 0) {
                EXPECT_EQ(l.text.chars[line.charBegin - 1], U' ') << "line " << k << " starts inside a word";
            }
            EXPECT_NE(l.text.chars[line.charEnd - 1], U' ');
            EXPECT_NEAR(line.top, k * line.height, 1e-3f);
            // The space at a break belongs to neither line, so one is added back for every line
            // but the last. Lines of 10 and 8 chars cover 10 + 1 + 8 = 19, the whole text.
            covered += line.charEnd - line.charBegin + (k + 1 < l.lines.size() ? 1 : 0);
        }
        EXPECT_EQ(covered, static_cast<int>(l.text.size()));
        // Right-to-left lines are read top to bottom: the first word is at the right of line 0.
        const auto& first = l.lines[0];
        const auto& g0 = *std::max_element(l.glyphs.begin() + first.firstGlyph,
                                           l.glyphs.begin() + first.firstGlyph + first.glyphCount,
                                           [](const auto& a, const auto& b) { return a.origin.x < b.origin.x; });
        // The first word has five letters, so its chars are 0 to 4.
        EXPECT_LT(g0.charIndex, 5);
    }
}

TEST_F(Layout, EmptyParagraphsKeepTheirLinesButEmptyTextHasNone) {
    TextSettings s;
    s.fontSize = 20;
    s.size = {300, 300};
    s.vertical = VerticalAlign::Middle;
    const TextLayout empty = Build("", s);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.boundsMin, empty.boundsMax);
    // Two newlines in a row make an empty middle paragraph. It has no glyphs but takes a full line
    // height, so the block is three lines high.
    const TextLayout three = Build("\u0633\n\n12", s);
    ASSERT_EQ(three.lines.size(), 3u);
    EXPECT_EQ(three.lines[1].glyphCount, 0);
    EXPECT_NEAR(three.boundsMax.y - three.boundsMin.y, 3 * three.lines[0].height, 1e-3f);
}

TEST_F(Layout, MeasureMatchesTheLaidOutLinesAndTruncateDropsOverflowingLines) {
    TextSettings s;
    s.fontSize = 18;
    s.size = {10000, 10000};
    // A negative width means no wrapping for Measure. The settings are changed to match on each
    // pass, because Build takes its width from size.x and wrap.
    for (float wrap : {-1.f, 260.f, 120.f}) {
        s.wrap = wrap >= 0.f;
        if (s.wrap) s.size.x = wrap;
        const engine::Vec2 m = layouter->Measure(kSentence, s, wrap);
        const TextLayout l = Build(kSentence, s);
        EXPECT_NEAR(m.x, l.boundsMax.x - l.boundsMin.x, 1e-3f) << wrap;
        EXPECT_NEAR(m.y, l.boundsMax.y - l.boundsMin.y, 1e-3f) << wrap;
    }
    s.wrap = true;
    s.size.x = 120;
    const TextLayout all = Build(kSentence, s);
    ASSERT_GT(all.lines.size(), 3u);
    s.truncate = true;
    // Room for two and a half lines: the third is dropped whole, not shown in part.
    s.size.y = all.lines[0].height * 2.5f;
    const TextLayout cut = Build(kSentence, s);
    ASSERT_EQ(cut.lines.size(), 2u);
    EXPECT_FALSE(cut.fits);
    EXPECT_EQ(cut.lines[1].charEnd, all.lines[1].charEnd);
    // Glyphs are stored line by line, so the third line's firstGlyph equals the number of glyphs
    // in the first two.
    EXPECT_EQ(cut.glyphs.size(), static_cast<size_t>(all.lines[2].firstGlyph));
    // A rect shorter than one line still shows that line (labels sized for a shorter face).
    s.size.y = all.lines[0].height * 0.6f;
    const TextLayout one = Build(kSentence, s);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_FALSE(one.fits);
    EXPECT_EQ(one.glyphs.size(), static_cast<size_t>(all.lines[1].firstGlyph));
}

TEST_F(Layout, AWordWiderThanTheRectIsCutAndReportedAsNotFitting) {
    TextSettings s;
    s.fontSize = 20;
    s.size = {40, 1000};
    // Eleven letters without a space, so there is no place to wrap and the break must fall inside
    // the word.
    const TextLayout l = Build("\u062E\u06CC\u0628\u0631\u0634\u06A9\u0646\u062E\u06CC\u0628\u0631", s);
    EXPECT_FALSE(l.fits);
    EXPECT_GT(l.lines.size(), 1u);
    // Every line takes at least one char; an empty one would mean that breaking made no progress.
    for (const auto& line : l.lines) EXPECT_GT(line.charEnd, line.charBegin);
}

TEST_F(Layout, AlignmentPlacesTheBlockInTheRect) {
    TextSettings s;
    s.fontSize = 20;
    s.size = {400, 200};
    for (HorizontalAlign h : {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
        for (VerticalAlign v : {VerticalAlign::Top, VerticalAlign::Middle, VerticalAlign::Bottom}) {
            s.horizontal = h;
            s.vertical = v;
            // substr counts bytes. The first 20 are nine two-byte letters and two spaces, so the
            // cut falls between chars and leaves valid UTF-8.
            const TextLayout l = Build("\u0633\u0644\u0627\u0645 12:30\n" + kSentence.substr(0, 20), s);
            ASSERT_EQ(l.lines.size(), 2u);
            const float cx = (l.boundsMin.x + l.boundsMax.x) / 2, cy = (l.boundsMin.y + l.boundsMax.y) / 2;
            // Picks the edge or centre of the text block that the alignment ties to the rect. For
            // Right and Middle in the 400 x 200 rect, the block's right edge must be at 400 and
            // its vertical centre at 100.
            const float expectX = h == HorizontalAlign::Left     ? l.boundsMin.x
                                  : h == HorizontalAlign::Center ? cx
                                                                 : l.boundsMax.x;
            const float wantX = h == HorizontalAlign::Left ? 0.f : h == HorizontalAlign::Center ? 200.f : 400.f;
            const float expectY = v == VerticalAlign::Top      ? l.boundsMin.y
                                  : v == VerticalAlign::Middle ? cy
                                                               : l.boundsMax.y;
            const float wantY = v == VerticalAlign::Top ? 0.f : v == VerticalAlign::Middle ? 100.f : 200.f;
            EXPECT_NEAR(expectX, wantX, 1e-3f);
            EXPECT_NEAR(expectY, wantY, 1e-3f);
            // The lines differ in width, so each must meet the anchor by itself; correct block
            // bounds alone would not show that.
            for (const auto& line : l.lines) {
                const float edge = h == HorizontalAlign::Left     ? line.x
                                   : h == HorizontalAlign::Center ? line.x + line.width / 2
                                                                  : line.x + line.width;
                EXPECT_NEAR(edge, wantX, 1e-3f);
                // Glyph pens stay inside their line box.
                for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                    EXPECT_GE(l.glyphs[g].origin.x, line.x - 1e-3f);
                    EXPECT_LE(l.glyphs[g].origin.x + l.glyphs[g].advance, line.x + line.width + 1e-3f);
                }
            }
        }
    }
}

TEST_F(Layout, AutoSizePicksTheLargestSizeThatFits) {
    TextSettings s;
    s.autoSize = true;
    s.minSize = 8;
    s.maxSize = 80;
    struct Case {
        float w, h;
        bool wrap;
    };
    for (const Case c : {Case{300, 60, true}, Case{300, 200, true}, Case{120, 400, true}, Case{250, 100, false}}) {
        s.size = {c.w, c.h};
        s.wrap = c.wrap;
        s.autoSize = true;
        const TextLayout best = Build(kSentence, s);
        // The result must lie strictly between the limits, so that the search and not a clamp
        // decides it.
        ASSERT_GT(best.fontSize, s.minSize);
        ASSERT_LT(best.fontSize, s.maxSize);
        EXPECT_TRUE(best.fits);
        s.autoSize = false;
        // With autoSize off, fontSize becomes the input. One unit more must overflow, which proves
        // that the search did not stop early.
        s.fontSize = best.fontSize + 1;
        EXPECT_FALSE(Build(kSentence, s).fits) << c.w << "x" << c.h;
        s.fontSize = best.fontSize;
        // Building at the found size directly must wrap the same way as the search did.
        EXPECT_EQ(Build(kSentence, s).lines.size(), best.lines.size());
    }
    // Nothing fits: the minimum; everything fits: the maximum.
    s.autoSize = true;
    s.wrap = true;
    // Too small even for size 8: the text is still laid out at the minimum, and fits tells the
    // caller that it overflows.
    s.size = {20, 10};
    EXPECT_EQ(Build(kSentence, s).fontSize, 8.f);
    EXPECT_FALSE(Build(kSentence, s).fits);
    s.size = {5000, 5000};
    EXPECT_EQ(Build(kSentence, s).fontSize, 80.f);
}

TEST_F(Layout, AtlasHoldsTheGlyphsOfTheQuads) {
    engine::GlyphAtlas atlas(256, 64, 1024);
    TextSettings s;
    s.size = {400, 100};
    s.fontSize = 24;
    const TextLayout l = Build("\u0633\u0644\u0627\u0645 Level 10/3", s, &atlas);
    ASSERT_FALSE(l.quads.empty());
    EXPECT_LT(l.quads.size(), l.glyphs.size());  // the spaces draw nothing
    EXPECT_TRUE(atlas.dirty());
    for (const auto& q : l.quads) {
        // Counts the non-zero bytes in the quad's atlas rect. The atlas has one byte per pixel and
        // rows of width() bytes, hence y * width + x.
        int ink = 0;
        for (int y = q.atlasY; y < q.atlasY + q.atlasHeight; ++y)
            for (int x = q.atlasX; x < q.atlasX + q.atlasWidth; ++x) ink += atlas.pixels()[y * atlas.width() + x] != 0;
        EXPECT_GT(ink, 0);
        // Quads are as wide as their atlas rect, so glyphs are drawn without scaling.
        EXPECT_NEAR(q.max.x - q.min.x, q.atlasWidth, 1e-3f);
        EXPECT_GE(q.atlasX + q.atlasWidth, 0);
        EXPECT_LE(q.atlasY + q.atlasHeight, atlas.height());
    }
    // The same text again rasterises nothing new.
    atlas.ClearDirty();
    const int cached = atlas.glyphCount();
    Build("\u0633\u0644\u0627\u0645 Level 10/3", s, &atlas);
    EXPECT_EQ(atlas.glyphCount(), cached);
    EXPECT_FALSE(atlas.dirty());
}

TEST_F(Layout, AtlasGrowsWithoutMovingGlyphsThenResetsWhenFull) {
    // The atlas is 128 wide, starts 32 high and can grow to 64, small enough for the alphabet to
    // force growth and for a larger size to fill it.
    engine::GlyphAtlas atlas(128, 32, 64);
    TextSettings s;
    s.size = {2000, 2000};
    s.fontSize = 14;
    TextLayout first = Build("\u0633", s, &atlas);
    ASSERT_EQ(first.quads.size(), 1u);
    const auto q = first.quads[0];
    // Snapshot of the glyph's pixels, read again at the same coordinates once the atlas has grown.
    std::vector<uint8_t> before;
    for (int y = q.atlasY; y < q.atlasY + q.atlasHeight; ++y)
        for (int x = q.atlasX; x < q.atlasX + q.atlasWidth; ++x)
            before.push_back(atlas.pixels()[y * atlas.width() + x]);

    Build("abcdefghijklmnopqrstuvwxyz", s, &atlas);
    ASSERT_EQ(atlas.height(), 64);
    // An unchanged generation means that quads of earlier layouts still point at their glyphs.
    EXPECT_EQ(atlas.generation(), first.atlasGeneration);
    std::vector<uint8_t> after;
    for (int y = q.atlasY; y < q.atlasY + q.atlasHeight; ++y)
        for (int x = q.atlasX; x < q.atlasX + q.atlasWidth; ++x) after.push_back(atlas.pixels()[y * atlas.width() + x]);
    EXPECT_EQ(before, after);

    // No room left at the largest size: the atlas resets once and the new text gets all its quads.
    s.fontSize = 30;
    // The log is captured because running out of room for good is reported there; a single reset
    // must not trigger that message.
    engine::Log::BeginCapture();
    const TextLayout big = Build("ABCDEFGH", s, &atlas);
    EXPECT_FALSE(engine::Log::Contains("atlas too small"));
    engine::Log::EndCapture();
    // The new generation marks the first layout's quads as stale. A layout records the generation
    // its quads belong to, so a holder can compare the two and rebuild.
    EXPECT_NE(atlas.generation(), first.atlasGeneration);
    EXPECT_EQ(big.atlasGeneration, atlas.generation());
    // One quad per letter: glyphs placed before the reset must not be missing from the result.
    EXPECT_EQ(big.quads.size(), 8u);
}

}  // namespace

namespace {

TEST(LayoutWithoutFonts, BuildsEmptyLayoutsInsteadOfFailing) {
    engine::TextLayouter layouter(nullptr);
    engine::TextSettings s;
    // Auto-size is on so that the size search, too, must cope without a font.
    s.autoSize = true;
    engine::TextLayout out;
    layouter.Build("05:02 \u0633\u0644\u0627\u0645", s, out);
    EXPECT_TRUE(out.glyphs.empty());
    EXPECT_TRUE(out.lines.empty());
    // An empty result for non-empty text counts as not fitting, so it cannot pass for a finished
    // layout.
    EXPECT_FALSE(out.fits);
    EXPECT_EQ(layouter.Measure("05:02", s, -1.f), (engine::Vec2{0.f, 0.f}));
}

}  // namespace
