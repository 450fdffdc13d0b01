/*
 * Hands the image's sprite and fill settings to the draw item, reports its layout sizes and
 * exchanges its stored fields after those of Graphic.
 */
#include "engine/ui/Image.h"

#include "engine/core/Math.h"

namespace engine {

void Image::FillDrawItem(UiDrawItem& item) const {
    item.kind = UiDrawKind::Rect;
    item.sprite = activeSprite();
    item.imageType = type;
    item.fillMethod = fillMethod;
    item.fillAmount = math::Clamp01(fillAmount);
    item.fillOrigin = fillOrigin;
    item.fillClockwise = fillClockwise;
}

LayoutSizes Image::GetLayoutSizes(int axis) const {
    LayoutSizes s;
    s.min = 0.f;
    // With no sprite, or no spriteSize installed, the preferred size is 0 rather than the negative
    // "not given".
    s.preferred = (spriteSize && !activeSprite().empty()) ? spriteSize(activeSprite())[axis] : 0.f;
    return s;
}

void Image::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("sprite", sprite);
    f("type", type);
    f("fillMethod", fillMethod);
    f("fillAmount", fillAmount);
    f("fillOrigin", fillOrigin);
    f("fillClockwise", fillClockwise);
    f("preserveAspect", preserveAspect);
}

}  // namespace engine
