/*
 * Measures and places the children of a row or column, one axis per call. ChildSizes gives each
 * participating child's sizes, CalculateLayout folds them into the group's own, and SetLayout
 * turns those and the group's rect into positions. Measuring a controlled child goes through
 * LayoutUtility, which calls CalculateLayout again on a nested group. Measuring changes nothing,
 * while placing overwrites the children's anchors and positions, so the group's own rect must be
 * settled on an axis before SetLayout runs for it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectOffset::Reflect(Fields& f) {
    f("left", left);
    f("right", right);
    f("top", top);
    f("bottom", bottom);
}

RectTransform* LayoutGroup::LayoutChild(const Transform& child) {
    const GameObject* go = child.gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return nullptr;
    // A disabled layout element does not exclude its child.
    if (const LayoutElement* le = rt->parts().layoutElement; le && le->isActiveAndEnabled() && le->ignoreLayout)
        return nullptr;
    return rt;
}

// Reads the alignment as row * 3 + column and returns 0, 0.5 or 1: value 5 gives 1 across the
// width (5 % 3 = 2) and 0.5 down the height (5 / 3 = 1).
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Shares the free space out by alignment. With 200 available, padding 10 on both sides, 100
// required and alignment 0.5, the start is 10 + (200 - 120) * 0.5 = 50. When the content is too
// big the free space is negative, so centred content overflows on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + float(axis == 0 ? padding.horizontal() : padding.vertical());
    const RectTransform* rt = GetComponent<RectTransform>();
    const float available = rt ? rt->rect().size[axis] : 0.f;
    return float(axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Vertical positions count down from the top edge.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// Keeps the child's size. Placing sets both anchors to one edge, after which sizeDelta is the size
// itself.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta[axis]);
}

void LayoutGroup::RecordSettings(std::vector<uint32_t>& out) const {
    out.insert(out.end(), {uint32_t(padding.left), uint32_t(padding.right), uint32_t(padding.top),
                           uint32_t(padding.bottom), uint32_t(childAlignment)});
}

void HorizontalOrVerticalLayoutGroup::RecordSettings(std::vector<uint32_t>& out) const {
    LayoutGroup::RecordSettings(out);
    // Stored as raw bits, so even a tiny change of spacing alters the record.
    out.push_back(std::bit_cast<uint32_t>(spacing));
    out.push_back(uint32_t(childForceExpandWidth) | uint32_t(childForceExpandHeight) << 1 |
                  uint32_t(childControlWidth) << 2 | uint32_t(childControlHeight) << 3 |
                  uint32_t(reverseArrangement) << 4 | uint32_t(vertical_) << 5);
}

void LayoutGroup::Reflect(Fields& f) {
    f("padding", padding);
    f("childAlignment", childAlignment);
}

// Visits participating children in layout order. Measuring and placing both use it, so they agree
// on which children count.
template <class Fn>
void HorizontalOrVerticalLayoutGroup::ForEachChild(Fn&& fn) const {
    const Transform& t = transform();
    const int n = t.ChildCount();
    for (int k = 0; k < n; ++k) {
        const int i = reverseArrangement ? n - 1 - k : k;
        if (RectTransform* rt = LayoutChild(*t.GetChild(i))) fn(*rt);
    }
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child is rigid: its own size serves as minimum and preferred, whatever its
    // components ask for.
    if (!control) {
        min = child.sizeDelta[axis];
        preferred = min;
        flexible = 0.f;
    } else {
        const LayoutSizes s = LayoutUtility::GetSizes(child, axis);
        min = s.min;
        preferred = s.preferred;
        flexible = s.flexible;
    }
    // Expansion gives a child at least one share of the surplus, and a larger flexible value of
    // its own is kept.
    if (expand) flexible = std::max(flexible, 1.f);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) const {
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    // True on the axis the children do not follow: width for a column, height for a row.
    const bool across = vertical_ != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.f;
    int count = 0;
    ForEachChild([&](const RectTransform& child) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (across) {
            // Across, the largest child decides; along, the sizes add up.
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
        ++count;
    });
    // Each child added one spacing, but there is one gap fewer than children. An empty group added
    // none and keeps just its padding.
    if (!across && count > 0) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    return LayoutSizes{totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float size = rt->rect().size[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool across = vertical_ != (axis == 1);
    const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    const float alignment = AlignmentOnAxis(axis);

    if (across) {
        const float inner = size - pad;
        ForEachChild([&](RectTransform& child) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // With inner 80, minimum 20 and preferred 50, a rigid child gets 50 and a flexible one
            // 80. A minimum of 100 would win over the inner size and overflow.
            const float required = std::clamp(inner, min, flexible > 0.f ? size : preferred);
            const float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - child.sizeDelta[axis]) * alignment);
        });
        return;
    }

    const LayoutSizes total = CalculateLayout(axis);
    float pos = float(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0.f;
    const float surplus = size - total.preferred;
    if (surplus > 0.f) {
        // With nothing to grow, the surplus moves the whole run by the alignment. StartOffset adds
        // the padding itself, so it is taken off here.
        if (total.flexible == 0.f)
            pos = StartOffset(axis, total.preferred - pad);
        else if (total.flexible > 0.f)
            flexibleMultiplier = surplus / total.flexible;
    }
    // How far children get from minimum to preferred: totals of 100 and 200 in a size of 150 give
    // 0.5. Below the total minimum it stays 0 and the children overflow. Equal totals skip the
    // division by zero.
    float minMaxLerp = 0.f;
    if (total.min != total.preferred)
        minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);

    ForEachChild([&](RectTransform& child) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        // Only one of the two terms adjusts at a time: a surplus means the lerp has reached
        // preferred. A surplus of 100 over 2 flexible units adds 50 per unit.
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(child, axis, pos, childSize);
        else
            SetChildAlongAxis(child, axis, pos + (childSize - child.sizeDelta[axis]) * alignment);
        // Advances by the computed slot, not by the child's own size, so an uncontrolled child is
        // aligned within its slot.
        pos += childSize + spacing;
    });
}

void HorizontalOrVerticalLayoutGroup::Reflect(Fields& f) {
    LayoutGroup::Reflect(f);
    f("spacing", spacing);
    f("childForceExpandWidth", childForceExpandWidth);
    f("childForceExpandHeight", childForceExpandHeight);
    f("childControlWidth", childControlWidth);
    f("childControlHeight", childControlHeight);
    f("reverseArrangement", reverseArrangement);
}

}  // namespace engine
