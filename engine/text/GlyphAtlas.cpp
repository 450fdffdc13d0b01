/*
 * Caches rasterised glyphs in one growing bitmap. Get looks a glyph up by face, size and index; on
 * a miss it rasterises it, lets Place find room on a shelf, copies the pixels and widens the dirty
 * rectangle. When Get returns null for lack of room, Reset empties everything and the caller
 * starts again.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/text/FontFace.h"

namespace engine {

namespace {

constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height, int maxHeight)
    : width_(std::max(width, 16)), height_(std::max(height, 16)), maxHeight_(std::max(maxHeight, height_)) {
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
}

// Clearing the map ends the life of pointers that Get returned earlier. The height stays as grown.
void GlyphAtlas::Reset() {
    glyphs_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    ++generation_;
    MarkDirty(0, 0, width_, height_);
}

void GlyphAtlas::MarkDirty(int x0, int y0, int x1, int y1) {
    if (dirty_.empty()) {
        dirty_ = Rect{x0, y0, x1, y1};
        return;
    }
    dirty_.x0 = std::min(dirty_.x0, x0);
    dirty_.y0 = std::min(dirty_.y0, y0);
    dirty_.x1 = std::max(dirty_.x1, x1);
    dirty_.y1 = std::max(dirty_.y1, y1);
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    const int pw = w + kPadding, ph = h + kPadding;
    if (pw > width_) return false;
    // The lowest shelf that is tall enough and not much taller wastes the least space.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        // A shelf may be up to about half again as tall as needed: a glyph 20 high needs 21 with
        // padding and accepts shelves from 21 to 33.
        if (s.height >= ph && s.height <= ph + ph / 2 + 2 && s.x + pw <= width_ && (!best || s.height < best->height))
            best = &s;
    }
    if (best == nullptr) {
        while (nextShelfY_ + ph > height_) {
            if (height_ * 2 > maxHeight_) return false;
            height_ *= 2;
            // The width is fixed, so the new rows are appended and existing glyphs keep their
            // offsets.
            pixels_.resize(static_cast<size_t>(width_) * height_, 0);
            MarkDirty(0, 0, width_, height_);
        }
        shelves_.push_back(Shelf{nextShelfY_, ph, 0});
        nextShelfY_ += ph;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += pw;
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(const FontFace& face, uint32_t glyph, int pixelSize) {
    if (pixelSize <= 0 || pixelSize > 0xFFFF) return nullptr;
    // Face id, size and glyph index fill 16, 16 and 32 bits, which is why sizes above 0xFFFF are
    // refused first.
    const uint64_t key =
        (static_cast<uint64_t>(face.id() & 0xFFFF) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    GlyphBitmap bm;
    if (!face.Rasterize(glyph, pixelSize, bm)) return nullptr;
    AtlasGlyph g;
    g.left = bm.left;
    g.top = bm.top;
    if (bm.width > 0 && bm.height > 0) {
        if (!Place(bm.width, bm.height, g.x, g.y)) return nullptr;
        g.width = bm.width;
        g.height = bm.height;
        for (int row = 0; row < bm.height; ++row) {
            // A negative pitch means the rows lie bottom-up in memory: with height 3 and pitch -8,
            // the top row is read at offset 16.
            const uint8_t* src = bm.pitch >= 0 ? bm.pixels + static_cast<ptrdiff_t>(row) * bm.pitch
                                               : bm.pixels + static_cast<ptrdiff_t>(bm.height - 1 - row) * -bm.pitch;
            std::memcpy(&pixels_[static_cast<size_t>(g.y + row) * width_ + g.x], src, static_cast<size_t>(bm.width));
        }
        MarkDirty(g.x, g.y, g.x + g.width, g.y + g.height);
    }
    // Blank glyphs are cached too, with zero size. The pointer survives later insertions, since
    // unordered_map does not move its elements.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
