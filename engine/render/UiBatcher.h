#pragma once
// Turns the UI draw list into the frame's UI triangles, the same for every backend so the
// headless counts match the window's. Rects sample the sprite atlas (SpriteAtlas.h), fills
// become the fill polygon's fan, texts are laid out with the element's settings and drawn as
// glyph quads from one glyph atlas. A text is laid out again only when its string, rect or
// settings change; colour and canvas-group alpha are applied per vertex, so fades cost no
// layout.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderFrame.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class FontCollection;
struct SpriteCell;
enum class SpriteShape : uint8_t;

class UiBatcher {
public:
    UiBatcher();
    ~UiBatcher();

    // Null: texts draw nothing (rects still do).
    void SetFonts(std::shared_ptr<const FontCollection> fonts);
    bool hasFonts() const { return layouter_ != nullptr; }

    // Appends the list's triangles and batches to the frame.
    void Build(const UiDrawList& list, RenderFrame& frame);

    GlyphAtlas& atlas() { return *atlas_; }
    // The last layout of a text element drawn (tests, hit checks); null when none.
    const TextLayout* LayoutOf(const Text* text) const;
    // Forgets cached layouts (their elements are gone with the world).
    void Clear();

private:
    struct CachedText {
        std::string text;
        TextSettings settings;
        TextLayout layout;
        uint32_t usedInBuild = 0;
        float lastScale = 0.f;  // the drawn scale last frame
    };
    // A rect's sprite, resolved once: the address is compared with the one it was resolved for
    // (a few bytes) instead of going through the icon table and the shape words every frame.
    struct CachedSprite {
        std::string address;
        const SpriteCell* cell = nullptr;
        SpriteShape shape{};  // the generated shape; plain for a drawn icon
        bool icon = false;
        uint32_t iconRevision = 0, rulesRevision = 0;
        uint32_t usedInBuild = 0;
    };
    const CachedSprite& SpriteOf(const UiDrawItem& item);
    void EmitRect(const UiDrawItem& item, bool world, RenderFrame& frame);
    void EmitText(const UiDrawItem& item, bool world, RenderFrame& frame);
    void Sweep();

    std::shared_ptr<const FontCollection> fonts_;
    std::unique_ptr<TextLayouter> layouter_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unordered_map<const Text*, CachedText> texts_;
    std::unordered_map<const Graphic*, CachedSprite> sprites_;
    uint32_t builds_ = 0;
};

}  // namespace engine
