#pragma once
// Base of the UI elements that draw something: a tint colour. Shown only while the component
// is enabled and its object active, under a canvas.

#include <cstdint>
#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;
struct UiDrawItem;

// Layout sizes along one axis; negative means "not given".
struct LayoutSizes {
    float min = -1.f;
    float preferred = -1.f;
    float flexible = -1.f;
};

class Graphic : public Component {
public:
    Color color{1.f, 1.f, 1.f, 1.f};
    // Takes part in UI ray casts (and so catches pointers), even when fully transparent.
    bool raycastTarget = true;

    // The element's rectangle, or null when the object has none.
    RectTransform* rectTransform() const;
    // The nearest canvas at or above the element.
    Canvas* canvas() const;
    void SetAlpha(float a) { color.a = a; }

    // Multipliers owned by controls (state colours, toggle marks); not stored in content.
    void SetStateTint(const Color& tint) { stateTint_ = tint; }
    const Color& stateTint() const { return stateTint_; }
    void SetFadeAlpha(float a) { fadeAlpha_ = a; }
    float fadeAlpha() const { return fadeAlpha_; }
    // colour x state tint x fade, before canvas groups.
    Color DrawColor() const;

    // Place in the last UI pass's draw order; -1 when it was not drawn.
    int depth() const { return depthPass_ == pass_ ? depth_ : -1; }

    // Fills the kind-specific part of a draw item.
    virtual void FillDrawItem(UiDrawItem& item) const;
    // The element's own wishes for layout groups and fitters (0 = width, 1 = height).
    virtual LayoutSizes GetLayoutSizes(int axis) const {
        (void)axis;
        return {};
    }

    std::string_view ClassName() const override { return "Graphic"; }
    void Reflect(Fields& f) override;

private:
    friend class UiSystem;
    Color stateTint_{1.f, 1.f, 1.f, 1.f};
    float fadeAlpha_ = 1.f;
    int depth_ = -1;
    uint32_t depthPass_ = 0;
    static inline uint32_t pass_ = 0;
};

}  // namespace engine
