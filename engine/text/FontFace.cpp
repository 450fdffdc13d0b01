/*
 * Opens the same font file through two libraries: FreeType draws its glyphs, while HarfBuzz
 * supplies character lookup, metrics and the font object used for shaping. Both take face 0 of the
 * file, so a glyph number from HarfBuzz can go straight to Rasterize. Load returns an object only
 * once each step has passed; on an early return the destructors release whatever was opened by
 * then.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

namespace engine {

namespace {

// One FreeType library for the process, made on first use.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

uint32_t NextFaceId() {
    static uint32_t next = 0;
    return ++next;
}

}  // namespace

struct FontFace::FreeTypeFace {
    FT_Face face = nullptr;
    int pixelSize = 0;
    ~FreeTypeFace() {
        if (face != nullptr) FT_Done_Face(face);
    }
};

FontFace::~FontFace() {
    if (hbFont_ != nullptr) hb_font_destroy(hbFont_);
}

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string* error) {
    auto fail = [&](const char* why) -> std::unique_ptr<FontFace> {
        if (error != nullptr) *error = "Cannot load font '" + path + "': " + why;
        return nullptr;
    };
    FT_Library lib = Library();
    if (lib == nullptr) return fail("FreeType did not start");
    std::unique_ptr<FontFace> f(new FontFace());
    f->ft_ = std::make_unique<FreeTypeFace>();
    // On failure the pointer goes back to null, so ~FreeTypeFace does not release a face that was
    // not opened.
    if (FT_New_Face(lib, path.c_str(), 0, &f->ft_->face) != 0) {
        f->ft_->face = nullptr;
        return fail("not a font file FreeType can read");
    }
    if (!FT_IS_SCALABLE(f->ft_->face)) return fail("not a scalable font");

    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (blob == nullptr) return fail("cannot read the file");
    hb_face_t* face = hb_face_create(blob, 0);
    // HarfBuzz objects are reference counted: the face holds the blob and the font holds the face.
    // Dropping the local references here leaves hbFont_ as the one handle the destructor must
    // release.
    hb_blob_destroy(blob);
    f->upem_ = static_cast<int>(hb_face_get_upem(face));
    f->hbFont_ = hb_font_create(face);
    hb_face_destroy(face);
    // Font units, no hinting: advances scale linearly to any size.
    hb_font_set_scale(f->hbFont_, f->upem_, f->upem_);
    hb_font_extents_t ext{};
    hb_font_get_h_extents(f->hbFont_, &ext);
    f->ascender_ = ext.ascender;
    f->descender_ = ext.descender;
    f->lineGap_ = ext.line_gap;
    // Line height is built from these two values. All-zero extents are turned down here too, since
    // 0 <= 0.
    if (f->ascender_ <= f->descender_) return fail("no usable vertical metrics");
    f->path_ = path;
    f->id_ = NextFaceId();
    return f;
}

uint32_t FontFace::GlyphIndex(char32_t c) const {
    hb_codepoint_t g = 0;
    return hb_font_get_nominal_glyph(hbFont_, c, &g) ? g : 0;
}

bool FontFace::Rasterize(uint32_t glyph, int pixelSize, GlyphBitmap& out) const {
    FT_Face face = ft_->face;
    if (pixelSize <= 0) return false;
    // The size is remembered only after FreeType accepts it, so a failed change is tried again on
    // the next call.
    if (ft_->pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        ft_->pixelSize = pixelSize;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    // The pixels are borrowed from FreeType's glyph slot, not copied, which is why the next call
    // overwrites them.
    out.pixels = bm.buffer;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.pitch = bm.pitch;
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    return true;
}

}  // namespace engine
