/*
 * Maps a value between two limits to anchors of a fill and a handle, and pointer positions back to
 * a value. Pointer input and SetValue both end in SetValueWithoutNotify, which clamps, stores and
 * redraws; SetValue adds the event. The visuals are also rebuilt on every UiRefresh, so limits or
 * a direction changed directly by code show up.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamp(float v) const {
    // std::clamp needs ordered limits, so minValue above maxValue is sorted here. NaN would pass
    // through the clamp and is replaced first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Compares the values after clamping and rounding: with wholeNumbers, going from 2 to 2.4 stays at
// 2 and raises nothing.
void Slider::SetValue(float v) {
    const float before = value();
    SetValueWithoutNotify(v);
    if (value() != before) onValueChanged.Raise(value());
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

// Also works with reversed limits: minValue 10, maxValue 0 and value 3 give 0.7. Equal limits
// would divide by zero.
float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.f;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo(0.f), hi(1.f);
        Image* img = fill->gameObject()->GetComponent<Image>();
        // A filled image keeps its full rect and is cut by fillAmount; otherwise the anchors
        // shorten the rect. At n 0.25 a reversed fill spans 0.75..1.
        if (img && img->type == ImageType::Filled)
            img->fillAmount = n;
        else if (reversed)
            lo[axis] = 1.f - n;
        else
            hi[axis] = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo(0.f), hi(1.f);
        // Equal anchors pin the handle to a point on this axis, while on the other it spans the
        // parent.
        lo[axis] = hi[axis] = reversed ? 1.f - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

// Measures in the parent of the fill or handle, because their anchors are fractions of that rect.
void Slider::SetFromPointer(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (RectTransform* fill = fillRect.Get()) area = fill->parentRect();
    if (!area)
        if (RectTransform* handle = handleRect.Get()) area = handle->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    Vec2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
    const Rect r = area->rect();
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (r.size[axis] <= 0.f) return;
    // r.position is the minimum corner relative to the pivot: with a width of 200 and a centred
    // pivot it is -100, so local 50 gives 0.75, or 0.25 when reversed.
    float n = (local[axis] - r.position[axis]) / r.size[axis];
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // The value follows the pointer from its first movement, without waiting for the threshold.
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::UiRefresh() {
    Selectable::UiRefresh();
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("fillRect", fillRect);
    f("handleRect", handleRect);
    f("direction", direction);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("wholeNumbers", wholeNumbers);
    f("value", value_);
    // Clamped only after the limits and wholeNumbers are read, and without raising onValueChanged.
    if (f.Reading()) value_ = Clamp(value_);
}

}  // namespace engine
