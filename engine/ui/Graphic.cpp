/*
 * Finds an element's rect and canvas, and combines its colours for drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    // Disabled canvases are passed over in favour of the next enabled one above.
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

// Fade touches alpha only: alpha 0.5, tint alpha 0.5 and fade 0.5 give 0.125.
Color Graphic::DrawColor() const {
    return Color{color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
                 color.a * stateTint_.a * fadeAlpha_};
}

void Graphic::FillDrawItem(UiDrawItem& item) const {
    item.kind = UiDrawKind::Rect;
}

void Graphic::Reflect(Fields& f) {
    // Goes through a local so that a value read back is applied by SetEnabled.
    bool on = enabled();
    f("enabled", on);
    if (f.Reading()) SetEnabled(on);
    f("color", color);
    f("raycastTarget", raycastTarget);
}

}  // namespace engine
