#pragma once
// Tweens of UI values, targeting the component (Tweens::Kill(component) stops them; they end
// when it is destroyed).

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;

class UiTweens {
public:
    static Tween AnchorPos(RectTransform& rect, const Vec2& to, float duration);
    static Tween SizeDelta(RectTransform& rect, const Vec2& to, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Color(Graphic& graphic, const engine::Color& to, float duration);
    static Tween FillAmount(Image& image, float to, float duration);
    static Tween Value(Slider& slider, float to, float duration);
    static Tween HorizontalNormalizedPos(ScrollRect& scroll, float to, float duration);
};

}  // namespace engine
