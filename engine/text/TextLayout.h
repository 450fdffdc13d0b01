#pragma once
// Lays out a rich-text string in a rectangle: paragraphs at '\n', bidi with the number rule
// (Bidi.h), HarfBuzz shaping, line breaking at spaces (inside a word only when the word is
// wider than the rectangle), alignment, and auto-size between a minimum and a maximum font
// size. Layout space: origin at the rectangle's top-left, x right, y down, in layout units
// (canvas units); font size is the em size in those units.
//
// Layout runs when a text or its rectangle changes, not every frame. TextLayouter keeps its
// scratch buffers and TextLayout its vectors across builds, so a rebuild only allocates inside
// FriBidi once capacities have grown.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Bidi.h"
#include "engine/text/RichText.h"
#include "engine/text/TextShaper.h"

namespace engine {

class FontCollection;
class GlyphAtlas;

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextSettings {
    Vec2 size{100.f, 30.f};  // the rectangle
    float fontSize = 14.f;
    // Auto-size: the largest whole size in [minSize, maxSize] at which the text fits (no word
    // broken, all lines inside the rectangle); minSize when none does.
    bool autoSize = false;
    int minSize = 10, maxSize = 40;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    bool truncate = false;  // drop the lines that would end below the rectangle, but the first
    bool richText = true;
    TextDirection direction = TextDirection::RightToLeft;
    float lineSpacing = 1.f;  // times the primary face's line height
    Color color{1.f, 1.f, 1.f, 1.f};
    float pixelsPerUnit = 1.f;  // glyphs are rasterised at fontSize * pixelsPerUnit pixels
    const char* language = "fa";
};

struct TextGlyph {
    Vec2 origin;  // pen position on the baseline
    float advance;
    Color color;
    uint32_t glyph;
    int font;       // index in the FontCollection
    int charIndex;  // into TextLayout::text.chars (the logical text without tags)
};

struct GlyphQuad {
    Vec2 min, max;  // layout space
    int atlasX, atlasY, atlasWidth, atlasHeight;
    Color color;
};

struct TextLine {
    int firstGlyph, glyphCount;
    int charBegin, charEnd;  // logical, into text.chars; trailing spaces excluded
    float x, width;          // left edge and advance width
    float top, baseline, height;
};

struct TextLayout {
    StyledText text;
    std::vector<TextGlyph> glyphs;  // visual order, line after line
    std::vector<GlyphQuad> quads;   // blank glyphs have none; filled only with an atlas
    std::vector<TextLine> lines;
    float fontSize = 0.f;
    bool fits = true;                               // every line inside the rectangle and no word broken
    Vec2 boundsMin{0.f, 0.f}, boundsMax{0.f, 0.f};  // union of the line boxes
    float pixelsPerUnit = 1.f;
    // The atlas the quads point into and its generation then; rebuild the quads when it moved on.
    const GlyphAtlas* atlas = nullptr;
    uint32_t atlasGeneration = 0;
};

class TextLayouter {
public:
    // Null or empty fonts are allowed: every build is then empty.
    explicit TextLayouter(std::shared_ptr<const FontCollection> fonts);
    ~TextLayouter();

    // Lays `richText` out into `out`. With an atlas the glyphs are rasterised into it and the
    // quads filled (an atlas that overflows is reset once and the quads made again).
    void Build(std::string_view richText, const TextSettings& settings, TextLayout& out, GlyphAtlas* atlas = nullptr);

    // Size of the text's line boxes at settings.fontSize (no auto-size), wrapped at
    // `wrapWidth` or on unbroken lines when it is negative: what layout groups ask for.
    Vec2 Measure(std::string_view richText, const TextSettings& settings, float wrapWidth);

    // Remakes the quads after the atlas was reset (layout.atlasGeneration differs).
    void BuildQuads(TextLayout& layout, GlyphAtlas& atlas) const;

    bool hasFonts() const;

private:
    struct Paragraph;
    struct Break {
        int begin, end;  // chars within the paragraph, trailing spaces excluded from end
        int paragraph;
        float widthEm;
    };
    void Prepare(const TextSettings& settings, const StyledText& text);
    // Greedy breaking at a width in ems (negative: no wrapping). False when a word had to
    // be broken.
    bool BreakLines(float maxWidthEm);
    bool Fits(float fontSize, const TextSettings& settings);
    void Place(float fontSize, const TextSettings& settings, TextLayout& out);

    std::shared_ptr<const FontCollection> fonts_;
    TextShaper shaper_;
    std::vector<std::unique_ptr<Paragraph>> paragraphs_;
    int paragraphCount_ = 0;
    std::vector<Break> breaks_;
    std::vector<uint8_t> spaces_;  // per char of the styled text: a break opportunity follows it
    StyledText measureText_;
    std::vector<int> visual_;
    float lineHeightEm_ = 1.f, ascentEm_ = 1.f;
    uint32_t lineStamp_ = 0;
};

}  // namespace engine
