/*
 * Merges the sizes an element's components ask for into one answer, and applies fitters and layout
 * groups over a subtree. Both rebuild entry points share one recursive walk, run once per axis,
 * which changes rects through SetLayout and visits a parent before its children.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Best offer so far for one size. Negative offers count as unset, a higher priority beats a larger
// value, and equal priorities keep the larger: 50 at priority 0, then 30 and 40 at priority 1,
// leave 40.
struct Pick {
    float value = -1.f;
    int priority = -1;
    void Offer(float v, int p) {
        if (v < 0.f) return;
        if (p > priority || (p == priority && v > value)) {
            value = v;
            priority = p;
        }
    }
};

void ControlAxis(Transform& t, int axis) {
    GameObject* go = t.gameObject();
    if (!go->activeInHierarchy()) return;
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) {
        const UiParts& parts = rt->parts();
        if (ContentSizeFitter* fitter = parts.fitter; fitter && fitter->isActiveAndEnabled()) fitter->SetLayout(axis);
        if (LayoutGroup* group = parts.layoutGroup; group && group->isActiveAndEnabled()) group->SetLayout(axis);
    }
    // Objects without a rect are still walked through, so elements below them get their layout
    // too.
    for (Transform* child : t.Children()) ControlAxis(*child, axis);
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    // Each size is picked on its own: a layout element that sets min but leaves preferred negative
    // still gets preferred from the graphic or group.
    Pick min, preferred, flexible;
    auto offer = [&](const LayoutSizes& s, int priority) {
        min.Offer(s.min, priority);
        preferred.Offer(s.preferred, priority);
        flexible.Offer(s.flexible, priority);
    };
    const UiParts& parts = rect.parts();
    if (const LayoutElement* le = parts.layoutElement; le && le->isActiveAndEnabled())
        offer(axis == 0 ? LayoutSizes{le->minWidth, le->preferredWidth, le->flexibleWidth}
                        : LayoutSizes{le->minHeight, le->preferredHeight, le->flexibleHeight},
              le->layoutPriority);
    if (const LayoutGroup* group = parts.layoutGroup; group && group->isActiveAndEnabled())
        offer(group->CalculateLayout(axis), 0);
    if (const Graphic* g = parts.graphic; g && g->isActiveAndEnabled()) offer(g->GetLayoutSizes(axis), 0);
    LayoutSizes out;
    out.min = std::max(min.value, 0.f);
    out.preferred = std::max(out.min, std::max(preferred.value, 0.f));
    out.flexible = std::max(flexible.value, 0.f);
    return out;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (layoutRoot) Rebuild(layoutRoot->transform());
}

void LayoutRebuilder::Rebuild(Transform& root) {
    ControlAxis(root, 0);
    ControlAxis(root, 1);
}

}  // namespace engine
