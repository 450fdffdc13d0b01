/*
 * Turns tagged text into positioned glyphs and atlas quads. Build parses the text, Prepare shapes
 * the paragraphs in ems, BreakLines cuts them into breaks_ for a given width, Place turns breaks_
 * into lines and glyphs at the final size, and BuildQuads fetches the bitmaps. Because the shaped
 * data holds for any font size, auto-size repeats only the line breaking. The order matters: the
 * stages read scratch members left by earlier ones, and Measure overwrites the same paragraphs and
 * breaks as Build.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/FontCollection.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

namespace {

// Slack for float rounding, so that a line exactly as wide as the rectangle still fits. BreakLines
// applies it in ems, the checks in Fits in layout units.
constexpr float kEpsilon = 1e-3f;

// Break opportunities are after these; no-break spaces (U+00A0, U+2007, U+202F) and ZWNJ
// are not among them.
bool IsBreakSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200B) ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

// Shaping results of one paragraph. Char indices in here are relative to the paragraph; add offset
// to index the styled text or spaces_. The objects are pooled in paragraphs_, and only the first
// paragraphCount_ of them belong to the current text.
struct TextLayouter::Paragraph {
    int offset = 0;  // first char in the styled text
    int length = 0;
    BidiParagraph bidi;
    std::vector<ShapedRun> runs;
    std::vector<ShapedGlyph> glyphs;
    std::vector<float> advance;         // per char, ems: its cluster's glyphs
    std::vector<uint8_t> clusterStart;  // per char
    std::vector<int> runOf;             // per char
    std::vector<uint32_t> runStamp;     // per run: the last line that emitted it
};

TextLayouter::TextLayouter(std::shared_ptr<const FontCollection> fonts) : fonts_(std::move(fonts)) {}

// Defined here because destroying the unique_ptrs needs Paragraph to be complete, and the header
// only declares it.
TextLayouter::~TextLayouter() = default;

void TextLayouter::Prepare(const TextSettings& settings, const StyledText& text) {
    const int count = static_cast<int>(text.size());
    spaces_.resize(count);
    for (int i = 0; i < count; ++i) spaces_[i] = IsBreakSpace(text.chars[i]) ? 1 : 0;

    // Line metrics come from the primary face alone, so a fallback face does not change a line's
    // height. With ascender 1000, descender -300, no gap and 1000 units per em, a line is 1.3 em
    // high at spacing 1.
    const FontFace& primary = fonts_->primary();
    const float upem = static_cast<float>(primary.unitsPerEm());
    ascentEm_ = static_cast<float>(primary.ascender()) / upem;
    lineHeightEm_ = static_cast<float>(primary.ascender() - primary.descender() + primary.lineGap()) / upem *
                    std::max(settings.lineSpacing, 0.f);

    paragraphCount_ = 0;
    const std::u32string_view all(text.chars);
    const int n = static_cast<int>(all.size());
    // The bound is s <= n so that a trailing newline still opens an empty last paragraph: "a\n"
    // gives lengths 1 and 0.
    for (int s = 0; s <= n;) {
        int e = s;
        while (e < n && all[e] != '\n') ++e;
        if (paragraphCount_ == static_cast<int>(paragraphs_.size()))
            paragraphs_.push_back(std::make_unique<Paragraph>());
        Paragraph& p = *paragraphs_[paragraphCount_++];
        p.offset = s;
        p.length = e - s;
        const std::u32string_view chars = all.substr(s, e - s);
        p.bidi.Analyze(chars, text.tagBoundary.data() + s, settings.direction);
        p.runs.clear();
        p.glyphs.clear();
        shaper_.Shape(chars, p.bidi, *fonts_, settings.language != nullptr ? settings.language : "fa", p.runs,
                      p.glyphs);
        p.advance.assign(p.length, 0.f);
        p.clusterStart.assign(p.length, 0);
        // Needs no clearing: the runs cover the whole paragraph, so the loop below sets each
        // entry.
        p.runOf.resize(p.length);
        p.runStamp.assign(p.runs.size(), 0);
        for (int r = 0; r < static_cast<int>(p.runs.size()); ++r) {
            const ShapedRun& run = p.runs[r];
            for (int c = run.begin; c < run.end; ++c) p.runOf[c] = r;
            for (int g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
                const ShapedGlyph& sg = p.glyphs[g];
                // A cluster's whole advance lands on its first char and its other chars keep 0.
                // Two chars joined in one 0.6 em glyph give advances 0.6, 0 and clusterStart 1, 0,
                // so summing over chars gives the right width as long as no cluster is split.
                p.advance[sg.cluster] += sg.advance;
                p.clusterStart[sg.cluster] = 1;
            }
        }
        s = e + 1;
    }
}

// Refills breaks_ from the prepared paragraphs. With 1 em per char and a width of 3, "ab cd"
// overflows at 'c', breaks before it, and yields "ab" and "cd", each 2 em wide. An empty paragraph
// still takes one line.
bool TextLayouter::BreakLines(float maxWidthEm) {
    breaks_.clear();
    bool whole = true;
    for (int pi = 0; pi < paragraphCount_; ++pi) {
        const Paragraph& p = *paragraphs_[pi];
        const int n = p.length;
        if (n == 0) {
            breaks_.push_back(Break{0, 0, pi, 0.f});
            continue;
        }
        for (int s = 0; s < n;) {
            int end = n;
            int lastBreak = -1;
            float width = 0.f;
            for (int i = s; i < n; ++i) {
                // The break position is the first char after a group of spaces, so the spaces stay
                // at the end of the upper line.
                if (i > s && spaces_[p.offset + i - 1] && !spaces_[p.offset + i]) lastBreak = i;
                width += p.advance[i];
                // Spaces themselves never trigger a break; they may hang past the edge, since
                // trailing ones are not counted in the line's width.
                if (maxWidthEm >= 0.f && !spaces_[p.offset + i] && width > maxWidthEm + kEpsilon) {
                    if (lastBreak > s) {
                        end = lastBreak;
                    } else {
                        // A word wider than the line: cut it at a cluster, at least one per line.
                        whole = false;
                        // Back up to the start of the cluster that overflowed. If that is the
                        // line's own start, take this one cluster whole instead; otherwise end
                        // would equal s and the outer loop would not advance.
                        int b = i;
                        while (b > s && !p.clusterStart[b]) --b;
                        if (b == s) {
                            b = i + 1;
                            while (b < n && !p.clusterStart[b]) ++b;
                        }
                        end = b;
                    }
                    break;
                }
            }
            // Trailing spaces leave the break's range and width, but the next line starts at end,
            // so they are not carried over to it.
            const int contentEnd = p.bidi.TrailingSpaceStart(s, end);
            float w = 0.f;
            for (int i = s; i < contentEnd; ++i) w += p.advance[i];
            breaks_.push_back(Break{s, contentEnd, pi, w});
            s = end;
        }
    }
    return whole;
}

// Leaves breaks_ filled for this size, which Place then relies on. Dividing the width by the font
// size turns it into ems: 100 units at size 20 allow 5 em.
bool TextLayouter::Fits(float fontSize, const TextSettings& settings) {
    if (fontSize <= 0.f) return false;
    bool ok = BreakLines(settings.wrap ? settings.size.x / fontSize : -1.f);
    // Without wrapping BreakLines has no width to compare against, so the lines are checked here.
    if (!settings.wrap) {
        for (const Break& b : breaks_) ok = ok && b.widthEm * fontSize <= settings.size.x + kEpsilon;
    }
    const float height = static_cast<float>(breaks_.size()) * lineHeightEm_ * fontSize;
    return ok && height <= settings.size.y + kEpsilon;
}

// Expects breaks_ for this same fontSize, and out.text to be the text given to Prepare, as offsets
// and colours are looked up in it.
void TextLayouter::Place(float fontSize, const TextSettings& settings, TextLayout& out) {
    out.glyphs.clear();
    out.quads.clear();
    out.lines.clear();
    out.fontSize = fontSize;
    const float lineH = lineHeightEm_ * fontSize;
    const float blockH = static_cast<float>(breaks_.size()) * lineH;
    const float W = settings.size.x, H = settings.size.y;
    const float y0 = settings.vertical == VerticalAlign::Top      ? 0.f
                     : settings.vertical == VerticalAlign::Middle ? (H - blockH) * 0.5f
                                                                  : H - blockH;
    // Left edge for a line of this width: in a rectangle 100 wide, a 40 wide line starts at 0, 30
    // or 60. A line wider than the rectangle gets a negative start when centred or right-aligned.
    const auto alignX = [&](float width) {
        return settings.horizontal == HorizontalAlign::Left     ? 0.f
               : settings.horizontal == HorizontalAlign::Center ? (W - width) * 0.5f
                                                                : W - width;
    };

    for (size_t k = 0; k < breaks_.size(); ++k) {
        const Break& b = breaks_[k];
        Paragraph& p = *paragraphs_[b.paragraph];
        TextLine line{};
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        line.charBegin = p.offset + b.begin;
        line.charEnd = p.offset + b.end;
        line.width = b.widthEm * fontSize;
        line.x = alignX(line.width);
        line.top = y0 + static_cast<float>(k) * lineH;
        line.baseline = line.top + ascentEm_ * fontSize;
        line.height = lineH;

        p.bidi.ReorderLine(b.begin, b.end, visual_);
        float pen = line.x;
        // A fresh stamp per line lets a run that spans several lines be emitted once on each of
        // them, without clearing runStamp in between.
        const uint32_t stamp = ++lineStamp_;
        for (int v : visual_) {
            const int r = p.runOf[v];
            // The first char met of a run emits all of the run's glyphs for this line, already in
            // visual order, so its remaining chars are skipped.
            if (p.runStamp[r] == stamp) continue;
            p.runStamp[r] = stamp;
            const ShapedRun& run = p.runs[r];
            for (int g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
                const ShapedGlyph& sg = p.glyphs[g];
                // A run may continue on other lines; only the clusters inside this break belong
                // here.
                if (sg.cluster < b.begin || sg.cluster >= b.end) continue;
                const int ci = p.offset + sg.cluster;
                // Shaper offsets point up while layout y points down, hence the subtraction. A
                // cluster's glyphs all take the colour of its first char.
                out.glyphs.push_back(TextGlyph{Vec2{pen + sg.offsetX * fontSize, line.baseline - sg.offsetY * fontSize},
                                               sg.advance * fontSize, out.text.colors[ci], sg.glyph, run.font, ci});
                pen += sg.advance * fontSize;
            }
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        out.lines.push_back(line);
    }
    // With no lines the bounds shrink to a point where the alignment would put an empty line.
    if (out.lines.empty()) {
        out.boundsMin = out.boundsMax = Vec2{alignX(0.f), y0};
        return;
    }
    out.boundsMin = Vec2{out.lines[0].x, out.lines[0].top};
    out.boundsMax = Vec2{out.lines[0].x + out.lines[0].width, out.lines[0].top + lineH};
    for (const TextLine& l : out.lines) {
        out.boundsMin.x = std::min(out.boundsMin.x, l.x);
        out.boundsMax.x = std::max(out.boundsMax.x, l.x + l.width);
        out.boundsMax.y = std::max(out.boundsMax.y, l.top + l.height);
    }
}

bool TextLayouter::hasFonts() const {
    return fonts_ != nullptr && fonts_->count() > 0;
}

void TextLayouter::Build(std::string_view richText, const TextSettings& settings, TextLayout& out, GlyphAtlas* atlas) {
    ParseRichText(richText, settings.color, settings.richText, out.text);
    out.pixelsPerUnit = settings.pixelsPerUnit > 0.f ? settings.pixelsPerUnit : 1.f;
    out.atlas = nullptr;
    if (!hasFonts()) {
        // Headless machines without the font package still run the UI; it just draws no text.
        out.glyphs.clear();
        out.quads.clear();
        out.lines.clear();
        out.fontSize = settings.fontSize;
        out.fits = out.text.size() == 0;
        out.boundsMin = out.boundsMax = Vec2{0.f, 0.f};
        return;
    }
    const int n = static_cast<int>(out.text.size());
    Prepare(settings, out.text);

    // Each branch below must leave breaks_ matching the size handed to Place.
    float size = settings.fontSize;
    bool fits;
    if (n == 0) {
        breaks_.clear();  // nothing to draw, not even an empty line
        fits = true;
        if (settings.autoSize) size = static_cast<float>(std::max(settings.minSize, settings.maxSize));
    } else if (settings.autoSize) {
        // Greedy breaking needs no more lines at a smaller size, so fitting is monotonic.
        const int lo = std::max(1, std::min(settings.minSize, settings.maxSize));
        const int hi = std::max(lo, settings.maxSize);
        int best = lo;
        for (int a = lo, z = hi; a <= z;) {
            const int mid = a + (z - a) / 2;
            if (Fits(static_cast<float>(mid), settings)) {
                best = mid;
                a = mid + 1;
            } else {
                z = mid - 1;
            }
        }
        size = static_cast<float>(best);
        // The last size probed need not be the best one. In 10 to 40 with 23 the largest that
        // fits, the search tries 25, 17, 21, 23 and 24, leaving breaks_ for 24, so the lines are
        // broken again at 23.
        fits = Fits(size, settings);
    } else if (size > 0.f) {
        fits = Fits(size, settings);
    } else {
        breaks_.clear();
        fits = false;
    }
    // Runs after fits is decided, so a truncated text still reports that it did not fit, and
    // before Place, so vertical alignment uses the shortened block. A height of 30 with lines of
    // 12 keeps two.
    if (settings.truncate && size > 0.f) {
        const float lineH = lineHeightEm_ * size;
        // The first line always stays: our Persian face's line box (over two ems) is taller than
        // the ones labels were sized for, and a label must not vanish for being a bit short.
        const size_t keep = std::max<size_t>(
            1, lineH > 0.f ? static_cast<size_t>(std::floor((settings.size.y + kEpsilon) / lineH)) : 0);
        if (breaks_.size() > keep) breaks_.resize(keep);
    }
    out.fits = fits;
    Place(size, settings, out);
    if (atlas != nullptr) BuildQuads(out, *atlas);
}

// Parses into its own measureText_ so that no layout's text is touched. Auto-size and truncation
// are ignored, and an empty text measures zero in height too.
Vec2 TextLayouter::Measure(std::string_view richText, const TextSettings& settings, float wrapWidth) {
    ParseRichText(richText, settings.color, settings.richText, measureText_);
    if (!hasFonts() || measureText_.size() == 0 || settings.fontSize <= 0.f) return Vec2{0.f, 0.f};
    Prepare(settings, measureText_);
    BreakLines(wrapWidth >= 0.f ? wrapWidth / settings.fontSize : -1.f);
    float widest = 0.f;
    for (const Break& b : breaks_) widest = std::max(widest, b.widthEm);
    return Vec2{widest * settings.fontSize, static_cast<float>(breaks_.size()) * lineHeightEm_ * settings.fontSize};
}

void TextLayouter::BuildQuads(TextLayout& layout, GlyphAtlas& atlas) const {
    layout.quads.clear();
    const float pixels = layout.fontSize * layout.pixelsPerUnit;
    // Glyphs are rasterised at whole pixel sizes, and unitsPerPixel scales them back to the exact
    // font size: 14 units at 1.5 pixels per unit become 21 px, with 2/3 unit per pixel.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(pixels)));
    const float unitsPerPixel = layout.fontSize / static_cast<float>(pixelSize);
    // A null glyph is taken as a full atlas. The reset discards what earlier quads point at, so
    // the second attempt starts over from the first glyph. If that fails too, the quads made
    // before the failing glyph are kept.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool full = false;
        layout.quads.clear();
        for (const TextGlyph& g : layout.glyphs) {
            const AtlasGlyph* ag = atlas.Get(fonts_->face(g.font), g.glyph, pixelSize);
            if (ag == nullptr) {
                full = true;
                break;
            }
            if (ag->width == 0) continue;
            const Vec2 min{g.origin.x + static_cast<float>(ag->left) * unitsPerPixel,
                           g.origin.y - static_cast<float>(ag->top) * unitsPerPixel};
            const Vec2 max = min + Vec2{static_cast<float>(ag->width), static_cast<float>(ag->height)} * unitsPerPixel;
            layout.quads.push_back(GlyphQuad{min, max, ag->x, ag->y, ag->width, ag->height, g.color});
        }
        if (!full) break;
        if (attempt == 0) {
            atlas.Reset();
        } else {
            Log::Warning("Glyph atlas too small for one text at {} px; some glyphs are not drawn", pixelSize);
        }
    }
    // Read after the loop so that a reset made above is already counted and the layout does not
    // look stale at once.
    layout.atlasGeneration = atlas.generation();
    layout.atlas = &atlas;
}

}  // namespace engine
