#pragma once
// Itemises one paragraph into runs of one bidi level, number piece, script and face, and
// shapes each run with HarfBuzz (Arabic joining forms, marks, kerning, mirrored brackets in
// right-to-left runs). Glyph metrics are in ems so one shaping serves every font size.

#include <cstdint>
#include <string_view>
#include <vector>

struct hb_buffer_t;

namespace engine {

class BidiParagraph;
class FontCollection;

struct ShapedGlyph {
    uint32_t glyph;          // 0 is .notdef
    int32_t cluster;         // first char of its cluster, paragraph index
    float advance;           // ems
    float offsetX, offsetY;  // ems, y up
};

struct ShapedRun {
    int begin, end;  // chars, logical
    int level;
    int font;
    int firstGlyph, glyphCount;  // right-to-left runs hold their glyphs in visual order
    bool rightToLeft() const { return (level & 1) != 0; }
};

class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Appends the runs (logical order) and glyphs of one paragraph; `language` is a BCP 47
    // tag ("fa").
    void Shape(std::u32string_view para, const BidiParagraph& bidi, const FontCollection& fonts, const char* language,
               std::vector<ShapedRun>& runs, std::vector<ShapedGlyph>& glyphs);

private:
    hb_buffer_t* buffer_ = nullptr;
    std::vector<uint32_t> scripts_;
    std::vector<int> faces_;
};

}  // namespace engine
