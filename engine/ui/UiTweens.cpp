/*
 * Builds tweens over UI components from a getter and a setter that share one raw pointer to the
 * component. The same pointer is passed as the tween's target, which is what ties the tween to the
 * component's life, since the lambdas themselves make no check. Most helpers write a field
 * directly; Slider and ScrollRect are driven through their own methods.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

Tween UiTweens::AnchorPos(RectTransform& rect, const Vec2& to, float duration) {
    RectTransform* r = &rect;
    return Tween::To(
        r, [r] { return r->anchoredPosition; }, [r](const Vec2& v) { r->anchoredPosition = v; }, to, duration);
}

Tween UiTweens::SizeDelta(RectTransform& rect, const Vec2& to, float duration) {
    RectTransform* r = &rect;
    return Tween::To(
        r, [r] { return r->sizeDelta; }, [r](const Vec2& v) { r->sizeDelta = v; }, to, duration);
}

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tween::To(
        g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, alpha, duration);
}

// Alpha lives inside the color, so the accessors carry the whole color while the end value is a
// lone alpha.
Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tween::Fade(
        g, [g] { return g->color; }, [g](const engine::Color& c) { g->color = c; }, alpha, duration);
}

// The type is written engine::Color because inside this class plain Color names this method.
Tween UiTweens::Color(Graphic& graphic, const engine::Color& to, float duration) {
    Graphic* g = &graphic;
    return Tween::To(
        g, [g] { return g->color; }, [g](const engine::Color& c) { g->color = c; }, to, duration);
}

Tween UiTweens::FillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    return Tween::Fill(
        i, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, to, duration);
}

// Steps go through SetValue and not a field write, so a tweened change takes the same path as
// other callers of SetValue.
Tween UiTweens::Value(Slider& slider, float to, float duration) {
    Slider* s = &slider;
    return Tween::To(
        s, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, duration);
}

Tween UiTweens::HorizontalNormalizedPos(ScrollRect& scroll, float to, float duration) {
    ScrollRect* s = &scroll;
    return Tween::To(
        s, [s] { return s->horizontalNormalizedPosition(); }, [s](float v) { s->SetHorizontalNormalizedPosition(v); },
        to, duration);
}

}  // namespace engine
