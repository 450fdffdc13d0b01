#pragma once
// A sprite (by address) or a plain colour rect, optionally filled part way: horizontally,
// vertically or radially around its centre (reload dials). Origins: horizontal 0 left,
// 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;  // address; empty: no sprite
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.f;  // drawn clamped to 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Shown instead of `sprite` while not empty (button sprite swaps); not stored.
    std::string overrideSprite;

    void SetSprite(std::string address) { sprite = std::move(address); }
    void ClearSprite() { sprite.clear(); }
    const std::string& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    // A sprite's size in pixels, for the preferred size in layouts; the renderer installs it.
    static inline Vec2 (*spriteSize)(std::string_view address) = nullptr;

    void FillDrawItem(UiDrawItem& item) const override;
    LayoutSizes GetLayoutSizes(int axis) const override;

    std::string_view ClassName() const override { return "Image"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
