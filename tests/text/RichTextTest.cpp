// Colour tags and UTF-8 decoding of the text pipeline's input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace {

using engine::Color;
using engine::StyledText;

const Color kBase{1, 1, 1, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST(RichText, ColourTagsColourTheirCharsAndMarkBoundaries) {
    StyledText t;
    engine::ParseRichText("<color=#00ff00>a<color=#0000FF>b</color>c</color>d", kBase, true, t);
    EXPECT_EQ(t.chars, U"abcd");
    // Tags nest: closing the blue one returns to green, and closing green returns to the base
    // colour.
    EXPECT_EQ(t.colors, (std::vector<Color>{kGreen, kBlue, kGreen, kBase}));
    // One entry for the place before each char and one for the end, so always one more than the
    // chars. Here a tag stands before each of the four letters and none after d, which gives 1, 1,
    // 1, 1, 0.
    EXPECT_EQ(t.tagBoundary, (std::vector<uint8_t>{1, 1, 1, 1, 0}));

    engine::ParseRichText("x<color=#FF000080>y</color>", kBase, true, t);
    EXPECT_EQ(t.chars, U"xy");
    // Eight digits carry alpha last: 0x80 is 128, so 128 / 255. The same t is reused, so a parse
    // must replace the old contents.
    EXPECT_EQ(t.colors[1], (Color{1, 0, 0, 128 / 255.f}));
    EXPECT_EQ(t.tagBoundary, (std::vector<uint8_t>{0, 1, 1}));
}

TEST(RichText, TagsThatDoNotParseStayAsText) {
    struct Case {
        const char* text;
        const char32_t* plain;
    };
    const Case cases[] = {
        {"<color=#12>x", U"<color=#12>x"},          // too short
        {"<color=#GG0000>x", U"<color=#GG0000>x"},  // not hex
        {"</color>x", U"</color>x"},                // nothing open
        {"<b>x</b>", U"<b>x</b>"},                  // not a tag we know
        {"a < b", U"a < b"},                        // no closing bracket
        {"<<color=#ff0000>x", U"<x"},               // the second '<' starts the tag
    };
    StyledText t;
    for (const Case& c : cases) {
        engine::ParseRichText(c.text, kBase, true, t);
        EXPECT_EQ(t.chars, c.plain) << c.text;
        EXPECT_EQ(t.colors.size(), t.chars.size());
        EXPECT_EQ(t.tagBoundary.size(), t.chars.size() + 1);
    }
    // With the flag false even a valid tag stays as text and has no effect on the colour.
    engine::ParseRichText("<color=#ff0000>x</color>", kBase, false, t);
    EXPECT_EQ(t.chars, U"<color=#ff0000>x</color>");
    EXPECT_EQ(t.colors.front(), kBase);
}

TEST(RichText, Utf8DecodingReplacesMalformedBytes) {
    struct Case {
        std::string bytes;
        std::u32string chars;
    };
    // A malformed sequence gives one U+FFFD, not one per byte: the three surrogate bytes become a
    // single char. Some literals are split because a hex escape would otherwise take the following
    // letter as another digit.
    const Case cases[] = {
        {"\xD9\xBE\xDA\x86", U"\u067E\u0686"},  // پچ
        {"a\xFF"
         "b",
         U"a\uFFFDb"},          // invalid lead byte
        {"a\xD9", U"a\uFFFD"},  // truncated at the end
        {"\xD9"
         "a",
         U"\uFFFDa"},                 // truncated, resync on the next byte
        {"\xC0\xAF", U"\uFFFD"},      // overlong
        {"\xED\xA0\x80", U"\uFFFD"},  // surrogate
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ToUtf32(c.bytes), c.chars);
    }
    // The way back covers one, two and four bytes: U+067E becomes D9 BE.
    EXPECT_EQ(engine::ToUtf8(U"\u067E x \U0001F600"), "\xD9\xBE x \xF0\x9F\x98\x80");
}

}  // namespace
