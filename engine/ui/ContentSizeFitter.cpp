/*
 * Resizes a rect to the minimum or preferred size reported by LayoutUtility, one axis per call.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis is left untouched, so its size can come from elsewhere.
    if (fit == FitMode::Unconstrained) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const LayoutSizes s = LayoutUtility::GetSizes(*rt, axis);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis(axis), fit == FitMode::MinSize ? s.min : s.preferred);
}

void ContentSizeFitter::Reflect(Fields& f) {
    f("horizontalFit", horizontalFit);
    f("verticalFit", verticalFit);
}

}  // namespace engine
