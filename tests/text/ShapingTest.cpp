// HarfBuzz shaping of Persian: joining forms, the Persian letters, ZWNJ, fallback faces.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TextTestUtil.h"
#include "engine/text/Bidi.h"
#include "engine/text/TextShaper.h"

namespace {

using engine::TextDirection;

struct Shaped {
    std::vector<engine::ShapedRun> runs;
    std::vector<engine::ShapedGlyph> glyphs;
    // Glyph of the char at logical index i (the first glyph of its cluster).
    uint32_t GlyphOf(int i) const {
        for (const auto& g : glyphs)
            if (g.cluster == i) return g.glyph;
        return 0xFFFFFFFF;
    }
};

Shaped Shape(std::u32string_view text, TextDirection dir = TextDirection::RightToLeft) {
    engine::BidiParagraph bidi;
    bidi.Analyze(text, nullptr, dir);
    engine::TextShaper shaper;
    Shaped s;
    shaper.Shape(text, bidi, *texttest::Fonts(), "fa", s.runs, s.glyphs);
    return s;
}

TEST(Shaping, ArabicLettersTakeTheirJoiningForms) {
    TEXT_REQUIRE_FONTS();
    // Beh alone, then initial, medial and final in one word: four different glyphs.
    const uint32_t isolated = Shape(U"\u0628").GlyphOf(0);
    const Shaped word = Shape(U"\u0628\u0628\u0628");
    ASSERT_EQ(word.glyphs.size(), 3u);
    const std::set<uint32_t> forms{isolated, word.GlyphOf(0), word.GlyphOf(1), word.GlyphOf(2)};
    EXPECT_EQ(forms.size(), 4u);
    EXPECT_EQ(forms.count(0u), 0u);
    // A right-to-left run hands its glyphs over in visual order: the last letter first.
    EXPECT_EQ(word.glyphs.front().cluster, 2);
    EXPECT_EQ(word.glyphs.back().cluster, 0);
    EXPECT_TRUE(word.runs.front().rightToLeft());
}

TEST(Shaping, PersianLettersAreCoveredAndJoin) {
    TEXT_REQUIRE_FONTS();
    // پ چ ژ گ ک ی, each alone and between two kafs (medial where it can join).
    for (char32_t c : std::u32string(U"\u067E\u0686\u0698\u06AF\u06A9\u06CC")) {
        const uint32_t alone = Shape(std::u32string(1, c)).GlyphOf(0);
        const Shaped inWord = Shape(std::u32string{U'\u06A9', c, U'\u06A9'});
        EXPECT_NE(alone, 0u) << std::hex << static_cast<uint32_t>(c);
        for (const auto& g : inWord.glyphs) EXPECT_NE(g.glyph, 0u);
        EXPECT_NE(inWord.GlyphOf(1), alone) << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(Shaping, ZwnjStopsJoiningWithoutSplittingTheWord) {
    TEXT_REQUIRE_FONTS();
    // می‌روم: the yeh before the ZWNJ ends a word part, as in می, and does not join on as in میر.
    const uint32_t yehFinal = Shape(U"\u0645\u06CC").GlyphOf(1);
    const uint32_t yehMedial = Shape(U"\u0645\u06CC\u0631").GlyphOf(1);
    const Shaped word = Shape(U"\u0645\u06CC\u200C\u0631\u0648\u0645");
    EXPECT_NE(yehFinal, yehMedial);
    EXPECT_EQ(word.GlyphOf(1), yehFinal);
    EXPECT_EQ(word.runs.size(), 1u);
    for (const auto& g : word.glyphs) EXPECT_NE(g.glyph, 0u);
}

TEST(Shaping, MixedTextFallsBackPerScriptWithNoMissingGlyphs) {
    TEXT_REQUIRE_FONTS();
    const std::u32string text = U"Level 2 \u0633\u0644\u0627\u0645 10/3 (\u0628)";
    const Shaped s = Shape(text);
    for (const auto& g : s.glyphs) EXPECT_NE(g.glyph, 0u) << "cluster " << g.cluster;
    bool latinFace = false, persianFace = false;
    for (const auto& r : s.runs) {
        (r.font == 0 ? persianFace : latinFace) = true;
        for (int i = r.begin; i < r.end; ++i)
            EXPECT_TRUE(texttest::Fonts()->face(r.font).HasGlyph(text[i]) || text[i] == ' ');
    }
    EXPECT_TRUE(latinFace);
    EXPECT_TRUE(persianFace);
}

}  // namespace
