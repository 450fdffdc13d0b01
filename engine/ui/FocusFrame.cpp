/*
 * Each frame fits the frame element around the focused control's screen rectangle, or deactivates
 * it when there is none to show.
 */
#include "engine/ui/FocusFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNavigation.h"

namespace engine {

void FocusFrame::LateUpdate() {
    RectTransform* rt = frame.Get();
    if (!rt) return;
    for (int i = 0; i < Pointers::Count(); ++i)
        if (Pointers::At(i).down) UiNavigation::Hide();
    Selectable* focused = UiNavigation::Shown() ? UiNavigation::Focused() : nullptr;
    Vec2 lo, hi;
    const bool show = focused && UiNavigation::ScreenRect(*focused, lo, hi);
    if (rt->gameObject()->activeSelf() != show) rt->gameObject()->SetActive(show);
    if (!show) return;
    // Anchors and pivot at zero make the position a plain pixel offset: a control from x 100 to
    // 300 with margin 8 gives position 92 and width 216.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.f);
    rt->anchoredPosition = lo - Vec2(margin);
    rt->sizeDelta = hi - lo + Vec2(2.f * margin);
}

void FocusFrame::Reflect(Fields& f) {
    f("frame", frame);
    f("margin", margin);
}

}  // namespace engine
