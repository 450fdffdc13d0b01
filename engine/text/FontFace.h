#pragma once
// One font file: HarfBuzz shapes with it (in font units, so one shaping serves every size) and
// FreeType rasterises its glyphs. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct hb_font_t;

namespace engine {

// A rendered glyph bitmap, 8-bit coverage; valid until the next Rasterize on the same face.
struct GlyphBitmap {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    int left = 0, top = 0;  // from the pen position to the bitmap's top-left, y up
};

class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Null with `error` filled when the file cannot be opened as a font.
    static std::unique_ptr<FontFace> Load(const std::string& path, std::string* error = nullptr);

    const std::string& path() const { return path_; }
    uint32_t id() const { return id_; }  // unique per loaded face, for caches
    int unitsPerEm() const { return upem_; }
    // Vertical metrics in font units (descender negative).
    int ascender() const { return ascender_; }
    int descender() const { return descender_; }
    int lineGap() const { return lineGap_; }

    uint32_t GlyphIndex(char32_t c) const;  // 0 (.notdef) when the font lacks it
    bool HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }

    bool Rasterize(uint32_t glyph, int pixelSize, GlyphBitmap& out) const;

    hb_font_t* hbFont() const { return hbFont_; }

private:
    FontFace() = default;
    struct FreeTypeFace;
    std::string path_;
    uint32_t id_ = 0;
    int upem_ = 1000, ascender_ = 0, descender_ = 0, lineGap_ = 0;
    hb_font_t* hbFont_ = nullptr;
    std::unique_ptr<FreeTypeFace> ft_;
};

}  // namespace engine
