/*
 * Swaps a widget's rect, font size and canvas reference between the values captured in Awake and
 * the landscape values held in its fields. The capture must come before the first Apply, because
 * Apply overwrites the same components it was read from.
 */
#include "screens/ScreenShapeLayout.h"

#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

bool ScreenShapeLayout::Landscape() {
    // A square screen counts as portrait, since equal sides give false.
    return engine::Screen::width > engine::Screen::height;
}

void ScreenShapeLayout::Awake() {
    if (auto* rt = GetComponent<engine::RectTransform>())
        portrait_ = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
    if (auto* t = GetComponent<engine::Text>()) portrait_.fontSize = t->fontSize;
    if (auto* s = GetComponent<engine::CanvasScaler>()) portrait_.referenceResolution = s->referenceResolution;
    captured_ = true;
    Apply();
}

void ScreenShapeLayout::Apply() {
    // Before the capture portrait_ holds only defaults, and applying those would wipe out the
    // authored layout.
    if (!captured_) return;
    landscape_ = Landscape();
    const Shape land{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, fontSize, referenceResolution};
    const Shape& s = landscape_ ? land : portrait_;
    if (auto* rt = GetComponent<engine::RectTransform>(); rt && rect) {
        rt->anchorMin = s.anchorMin;
        rt->anchorMax = s.anchorMax;
        rt->pivot = s.pivot;
        rt->anchoredPosition = s.anchoredPosition;
        rt->sizeDelta = s.sizeDelta;
    }
    // The landscape size also decides whether the text is managed at all, so 0 leaves it alone in
    // both shapes.
    if (auto* t = GetComponent<engine::Text>(); t && fontSize > 0) t->fontSize = s.fontSize;
    if (auto* sc = GetComponent<engine::CanvasScaler>(); sc && referenceResolution.x > 0.f)
        sc->referenceResolution = s.referenceResolution;
}

void ScreenShapeLayout::Reflect(Fields& f) {
    f("rect", rect);
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
    f("fontSize", fontSize);
    f("referenceResolution", referenceResolution);
}

}  // namespace game
