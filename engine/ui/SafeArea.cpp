/*
 * Turns the screen's insets into anchors, as fractions of the parent, and zeroes the offsets so
 * the rect spans exactly between them.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Apply() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt || Screen::width <= 0 || Screen::height <= 0) return;
    const float w = float(Screen::width), h = float(Screen::height);
    // An inset of 90 on 1800 pixels gives 0.05; the limit of 0.5 keeps low anchors from passing
    // high ones.
    const Vec2 lo{std::clamp(Screen::safeLeft / w, 0.f, 0.5f), std::clamp(Screen::safeBottom / h, 0.f, 0.5f)};
    const Vec2 hi{std::clamp(1.f - Screen::safeRight / w, 0.5f, 1.f), std::clamp(1.f - Screen::safeTop / h, 0.5f, 1.f)};
    rt->anchorMin = lo;
    rt->anchorMax = hi;
    rt->anchoredPosition = Vec2(0.f);
    rt->sizeDelta = Vec2(0.f);
}

}  // namespace engine
