/*
 * Splits a paragraph into runs that HarfBuzz can shape in one go and collects their glyphs in ems.
 * Shape first gives each char a script, then a face that may depend on it, then cuts a run
 * wherever level, piece, face or script changes. The buffer and the two per-char vectors are
 * reused between calls.
 */
#include "engine/text/TextShaper.h"

#include <hb.h>

#include "engine/text/Bidi.h"
#include "engine/text/FontCollection.h"

namespace engine {

namespace {

// These three values name no writing system, so chars that have them must borrow a script from a
// neighbour.
bool IsRealScript(hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

}  // namespace

TextShaper::TextShaper() : buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() {
    hb_buffer_destroy(buffer_);
}

void TextShaper::Shape(std::u32string_view para, const BidiParagraph& bidi, const FontCollection& fonts,
                       const char* language, std::vector<ShapedRun>& runs, std::vector<ShapedGlyph>& glyphs) {
    const int n = static_cast<int>(para.size());
    // Leaves runs and glyphs untouched, so the caller sees no runs.
    if (n == 0 || fonts.count() == 0) return;
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();

    // Scripts: neutral chars take the script before them, leading ones the first after them.
    scripts_.resize(n);
    hb_script_t last = HB_SCRIPT_COMMON;
    int firstReal = -1;
    for (int i = 0; i < n; ++i) {
        const hb_script_t s = hb_unicode_script(uf, para[i]);
        if (IsRealScript(s)) {
            last = s;
            if (firstReal < 0) firstReal = i;
        }
        scripts_[i] = static_cast<uint32_t>(last);
    }
    // In "12 " followed by Arabic letters, the digits and the space become Arabic as well. When no
    // char has a real script, firstReal is -1, the loop does nothing and all stay common.
    for (int i = 0; i < firstReal; ++i) scripts_[i] = scripts_[firstReal];

    // Faces: marks and joiners stay with the char before them so a word is never split.
    faces_.resize(n);
    for (int i = 0; i < n; ++i) {
        const bool inherited = i > 0 && hb_unicode_script(uf, para[i]) == HB_SCRIPT_INHERITED;
        faces_[i] = inherited ? faces_[i - 1] : fonts.Pick(para[i], scripts_[i]);
    }

    const hb_language_t lang = hb_language_from_string(language, -1);
    for (int s = 0; s < n;) {
        int e = s + 1;
        while (e < n && bidi.level(e) == bidi.level(s) && bidi.piece(e) == bidi.piece(s) && faces_[e] == faces_[s] &&
               scripts_[e] == scripts_[s])
            ++e;
        // glyphs is shared by all runs, so its current size is where this run's glyphs will begin.
        ShapedRun run{s, e, bidi.level(s), faces_[s], static_cast<int>(glyphs.size()), 0};
        const FontFace& face = fonts.face(run.font);

        hb_buffer_clear_contents(buffer_);
        // The whole paragraph is passed with the run as a slice, so HarfBuzz sees the neighbouring
        // chars for Arabic joining and reports clusters as paragraph indices.
        hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(para.data()), n, static_cast<unsigned>(s),
                            e - s);
        hb_buffer_set_direction(buffer_, run.rightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, static_cast<hb_script_t>(scripts_[s]));
        hb_buffer_set_language(buffer_, lang);
        // Keeps a base and its marks in one cluster, which line breaking relies on when it cuts
        // inside a word.
        hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
        hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>((s == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                                    (e == n ? HB_BUFFER_FLAG_EOT : 0)));
        hb_shape(face.hbFont(), buffer_, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
        // Positions are scaled from font units: 512 at 2048 units per em is 0.25 em.
        const float toEm = 1.f / static_cast<float>(face.unitsPerEm());
        for (unsigned g = 0; g < count; ++g) {
            glyphs.push_back(ShapedGlyph{
                info[g].codepoint, static_cast<int32_t>(info[g].cluster), static_cast<float>(pos[g].x_advance) * toEm,
                static_cast<float>(pos[g].x_offset) * toEm, static_cast<float>(pos[g].y_offset) * toEm});
        }
        run.glyphCount = static_cast<int>(count);
        runs.push_back(run);
        s = e;
    }
}

}  // namespace engine
