#include "engine/render/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/IconAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/text/FontCollection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

// Laid out with this base colour, untagged glyphs are told from colour-tagged ones, which
// keeps one layout valid whatever colour or alpha the element is drawn with.
const Color kUntagged{-1.f, -1.f, -1.f, -1.f};

// World canvases are authored in their own units; their glyphs are rasterised at least this
// many pixels high so labels stay readable close up.
constexpr float kMinWorldGlyphPixels = 24.f;

// Rounded rects and frames are nine-sliced: this many element units of border on screen show
// this share of the sprite cell on each side.
constexpr float kSliceBorder = 32.f;
constexpr float kSliceTexture = 0.25f;

uint32_t Pack(const Color& c) {
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.size == b.size && a.fontSize == b.fontSize && a.autoSize == b.autoSize && a.minSize == b.minSize &&
           a.maxSize == b.maxSize && a.horizontal == b.horizontal && a.vertical == b.vertical && a.wrap == b.wrap &&
           a.truncate == b.truncate && a.richText == b.richText && a.direction == b.direction &&
           a.lineSpacing == b.lineSpacing;  // the raster scale is weighed apart
}

void Open(RenderFrame& frame, bool world) {
    if (frame.uiBatches.empty() || frame.uiBatches.back().world != world) {
        UiBatch& b = frame.uiBatches.emplace_back();
        b.first = uint32_t(frame.uiVertices.size());
        b.world = world;
    }
}

}  // namespace

UiBatcher::UiBatcher() : atlas_(std::make_unique<GlyphAtlas>()) {}
UiBatcher::~UiBatcher() = default;

void UiBatcher::SetFonts(std::shared_ptr<const FontCollection> fonts) {
    texts_.clear();
    atlas_->Reset();
    fonts_ = std::move(fonts);
    layouter_ = fonts_ && fonts_->count() > 0 ? std::make_unique<TextLayouter>(fonts_) : nullptr;
}

const TextLayout* UiBatcher::LayoutOf(const Text* text) const {
    auto it = texts_.find(text);
    return it != texts_.end() ? &it->second.layout : nullptr;
}

void UiBatcher::Clear() {
    texts_.clear();
    sprites_.clear();
}

void UiBatcher::Sweep() {
    for (auto it = texts_.begin(); it != texts_.end();)
        it = builds_ - it->second.usedInBuild > 60 ? texts_.erase(it) : std::next(it);
    for (auto it = sprites_.begin(); it != sprites_.end();)
        it = builds_ - it->second.usedInBuild > 60 ? sprites_.erase(it) : std::next(it);
}

void UiBatcher::Build(const UiDrawList& list, RenderFrame& frame) {
    ++builds_;
    frame.glyphAtlas = atlas_.get();
    const size_t vertexStart = frame.uiVertices.size(), batchStart = frame.uiBatches.size();
    const int itemStart = frame.uiItems, glyphStart = frame.uiGlyphs;
    // A text that overflows the atlas resets it, which moves the glyphs of texts already
    // emitted this frame: emit everything again once (their quads are remade on the way).
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t generation = atlas_->generation();
        for (size_t i = 0; i < list.items.size(); ++i) {
            const UiDrawItem& item = list.items[i];
            const bool world = i < list.firstScreenItem;
            if (item.kind == UiDrawKind::Text)
                EmitText(item, world, frame);
            else
                EmitRect(item, world, frame);
        }
        if (atlas_->generation() == generation) break;
        frame.uiVertices.resize(vertexStart);
        frame.uiBatches.resize(batchStart);
        frame.uiItems = itemStart;
        frame.uiGlyphs = glyphStart;
    }
    for (size_t b = batchStart; b < frame.uiBatches.size(); ++b) {
        UiBatch& batch = frame.uiBatches[b];
        const size_t end = b + 1 < frame.uiBatches.size() ? frame.uiBatches[b + 1].first : frame.uiVertices.size();
        batch.count = uint32_t(end - batch.first);
    }
    std::erase_if(frame.uiBatches, [](const UiBatch& b) { return b.count == 0; });
    if (builds_ % 120 == 0) Sweep();
}

const UiBatcher::CachedSprite& UiBatcher::SpriteOf(const UiDrawItem& item) {
    CachedSprite& c = sprites_[item.graphic];
    c.usedInBuild = builds_;
    if (c.cell && c.address == item.sprite && c.iconRevision == IconAtlas::revision() &&
        c.rulesRevision == SpriteAtlas::rulesRevision())
        return c;
    c.address.assign(item.sprite);
    c.iconRevision = IconAtlas::revision();
    c.rulesRevision = SpriteAtlas::rulesRevision();
    // A picture drawn from a model wins over the generated shape of the same address.
    const SpriteCell* icon = item.sprite.empty() ? nullptr : IconAtlas::Find(item.sprite);
    c.icon = icon != nullptr;
    c.shape = icon ? SpriteShape::Plain : SpriteAtlas::ShapeFor(item.sprite);
    c.cell = icon ? icon : &SpriteAtlas::Get().Cell(c.shape);
    return c;
}

void UiBatcher::EmitRect(const UiDrawItem& item, bool world, RenderFrame& frame) {
    const CachedSprite& sprite = SpriteOf(item);
    const SpriteCell& cell = *sprite.cell;
    const float page = sprite.icon ? 2.f : 0.f;  // which texture the vertex samples
    Vec3 origin = item.corners[0];
    Vec3 across = item.corners[3] - item.corners[0], up = item.corners[1] - item.corners[0];
    if (const auto* image = ObjectCast<const Image>(item.graphic); image && image->preserveAspect) {
        // Every generated sprite is square: centre the largest square in the rect.
        const float w = glm::length(across), h = glm::length(up);
        if (w > h && w > 0.f) {
            origin += across * (0.5f * (1.f - h / w));
            across *= h / w;
        } else if (h > w && h > 0.f) {
            origin += up * (0.5f * (1.f - w / h));
            up *= w / h;
        }
    }
    const uint32_t rgba = Pack(item.color);
    Open(frame, world);
    auto vertex = [&](const Vec2& p) {
        Vec3 at = origin + across * p.x + up * p.y;
        if (!world) at.z = 0.f;
        frame.uiVertices.push_back(UiVertex{at.x, at.y, at.z, cell.u0 + (cell.u1 - cell.u0) * p.x,
                                            cell.v0 + (cell.v1 - cell.v0) * p.y, page, rgba});
    };
    if (item.imageType == ImageType::Filled) {
        const FillPolygon poly =
            ComputeFillPolygon(item.fillMethod, item.fillAmount, item.fillOrigin, item.fillClockwise);
        if (poly.count < 3) return;
        for (int k = 1; k + 1 < poly.count; ++k) {
            vertex(poly.points[0]);
            vertex(poly.points[k]);
            vertex(poly.points[k + 1]);
        }
    } else if (sprite.shape == SpriteShape::Rounded || sprite.shape == SpriteShape::Frame) {
        // Nine slices: corners and edges keep their size on any rect, only the middle stretches.
        Vec2 size(1.f);
        if (const RectTransform* rt = item.graphic ? item.graphic->rectTransform() : nullptr) size = rt->rect().size;
        const float bx = size.x > 0.f ? std::min(0.5f, kSliceBorder / size.x) : 0.5f;
        const float by = size.y > 0.f ? std::min(0.5f, kSliceBorder / size.y) : 0.5f;
        const float xs[4] = {0.f, bx, 1.f - bx, 1.f}, ys[4] = {0.f, by, 1.f - by, 1.f};
        const float ts[4] = {0.f, kSliceTexture, 1.f - kSliceTexture, 1.f};
        auto sliced = [&](int i, int j) {
            Vec3 at = origin + across * xs[i] + up * ys[j];
            if (!world) at.z = 0.f;
            frame.uiVertices.push_back(UiVertex{at.x, at.y, at.z, cell.u0 + (cell.u1 - cell.u0) * ts[i],
                                                cell.v0 + (cell.v1 - cell.v0) * ts[j], 0.f, rgba});
        };
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                sliced(i, j);
                sliced(i, j + 1);
                sliced(i + 1, j + 1);
                sliced(i, j);
                sliced(i + 1, j + 1);
                sliced(i + 1, j);
            }
    } else {
        const Vec2 a(0.f, 0.f), b(0.f, 1.f), c(1.f, 1.f), d(1.f, 0.f);
        for (const Vec2& p : {a, b, c, a, c, d}) vertex(p);
    }
    ++frame.uiItems;
}

void UiBatcher::EmitText(const UiDrawItem& item, bool world, RenderFrame& frame) {
    const Text* text = item.text;
    if (!text || !layouter_ || text->text.empty()) return;
    const Vec3 topLeft = item.corners[1];
    const Vec3 across = item.corners[2] - item.corners[1], down = item.corners[0] - item.corners[1];
    Vec2 size;
    if (const RectTransform* rt = item.graphic ? item.graphic->rectTransform() : nullptr)
        size = rt->rect().size;
    else
        size = Vec2(glm::length(across), glm::length(down)) / std::max(item.pixelsPerUnit, 1e-6f);
    if (size.x <= 1e-4f || size.y <= 1e-4f) return;

    float rasterScale = item.pixelsPerUnit;
    if (world) rasterScale = std::max(1.f, kMinWorldGlyphPixels / std::max(1.f, float(text->fontSize)));
    const TextSettings settings = MakeTextSettings(*text, size, rasterScale, kUntagged);

    CachedText& cached = texts_[text];
    bool rebuild = cached.usedInBuild == 0 || cached.text != text->text || !SameSettings(cached.settings, settings);
    const bool again = cached.usedInBuild == builds_;  // emitted again after an atlas reset
    if (!rebuild && !again && settings.pixelsPerUnit != cached.settings.pixelsPerUnit) {
        // A scale tween (a pop) changes the drawn size every frame: the glyphs drawn so far
        // stretch while it moves, and are rasterised again when the size settles or moves far.
        const float ratio = settings.pixelsPerUnit / cached.settings.pixelsPerUnit;
        rebuild = settings.pixelsPerUnit == cached.lastScale || ratio < 0.9f || ratio > 1.1f;
    }
    if (!again) cached.lastScale = settings.pixelsPerUnit;
    if (rebuild) {
        cached.text = text->text;
        cached.settings = settings;
        layouter_->Build(text->text, settings, cached.layout, atlas_.get());
    } else if (cached.layout.atlas != atlas_.get() || cached.layout.atlasGeneration != atlas_->generation()) {
        layouter_->BuildQuads(cached.layout, *atlas_);
    }
    cached.usedInBuild = builds_;
    rasterScale = cached.settings.pixelsPerUnit;

    const Vec3 perX = across / size.x, perY = down / size.y;  // per layout unit
    // Upright screen text whose glyphs were rasterised at their drawn size.
    const bool snap = !world && std::fabs(perX.y) < 1e-4f && std::fabs(perY.x) < 1e-4f &&
                      std::fabs(perX.x - rasterScale) < 1e-3f * rasterScale &&
                      std::fabs(perY.y + rasterScale) < 1e-3f * rasterScale;
    Color tagged = item.color;
    const uint32_t plain = Pack(item.color);
    Open(frame, world);
    for (const GlyphQuad& q : cached.layout.quads) {
        uint32_t rgba = plain;
        if (q.color.r >= 0.f) {
            tagged = q.color;
            tagged.a *= item.color.a;
            rgba = Pack(tagged);
        }
        auto vertex = [&](float lx, float ly, int ax, int ay) {
            Vec3 at = topLeft + perX * lx + perY * ly;
            if (!world) at.z = 0.f;
            frame.uiVertices.push_back(UiVertex{at.x, at.y, at.z, float(ax), float(ay), 1.f, rgba});
        };
        const int ax0 = q.atlasX, ay0 = q.atlasY, ax1 = q.atlasX + q.atlasWidth, ay1 = q.atlasY + q.atlasHeight;
        if (snap) {
            // Whole pixels, one texel each: upright screen text stays sharp.
            const Vec3 p = topLeft + perX * q.min.x + perY * q.min.y;
            const float x0 = std::round(p.x), y0 = std::round(p.y);
            const float x1 = x0 + float(q.atlasWidth), y1 = y0 - float(q.atlasHeight);
            const UiVertex v[4] = {{x0, y1, 0.f, float(ax0), float(ay1), 1.f, rgba},
                                   {x0, y0, 0.f, float(ax0), float(ay0), 1.f, rgba},
                                   {x1, y0, 0.f, float(ax1), float(ay0), 1.f, rgba},
                                   {x1, y1, 0.f, float(ax1), float(ay1), 1.f, rgba}};
            for (int k : {0, 1, 2, 0, 2, 3}) frame.uiVertices.push_back(v[k]);
            continue;
        }
        vertex(q.min.x, q.max.y, ax0, ay1);  // bottom left (layout y runs down)
        vertex(q.min.x, q.min.y, ax0, ay0);
        vertex(q.max.x, q.min.y, ax1, ay0);
        vertex(q.min.x, q.max.y, ax0, ay1);
        vertex(q.max.x, q.min.y, ax1, ay0);
        vertex(q.max.x, q.max.y, ax1, ay1);
    }
    frame.uiGlyphs += int(cached.layout.quads.size());
    ++frame.uiItems;
}

}  // namespace engine
