#pragma once
// CPU glyph atlas: one 8-bit coverage bitmap packed in shelves. The renderer uploads the
// dirty rectangle (everything after a resize) and clears the flag. Growing doubles the
// height and keeps every glyph where it was; only Reset moves glyphs, and it bumps the
// generation so layouts made before it know to rebuild their quads.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // atlas pixels; empty for blank glyphs (space)
    int left = 0, top = 0;                    // pen to bitmap top-left in pixels, y up
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 1024, int height = 256, int maxHeight = 4096);

    // The glyph at `pixelSize`, rasterised on first use. Null when the atlas is full (Reset
    // and lay out again) or the glyph cannot be drawn.
    const AtlasGlyph* Get(const FontFace& face, uint32_t glyph, int pixelSize);
    void Reset();

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* pixels() const { return pixels_.data(); }
    uint32_t generation() const { return generation_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    bool dirty() const { return !dirty_.empty(); }
    const Rect& dirtyRect() const { return dirty_; }
    void ClearDirty() { dirty_ = Rect{}; }

private:
    bool Place(int w, int h, int& x, int& y);
    void MarkDirty(int x0, int y0, int x1, int y1);

    int width_, height_, maxHeight_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    uint32_t generation_ = 0;
    Rect dirty_;
};

}  // namespace engine
