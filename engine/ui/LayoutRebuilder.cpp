/*
 * Resolves what size an element asks for, applies layout down a tree and records the inputs of
 * that work. GetSizes merges the offers of an element's components, and layout groups call it
 * while ControlAxis places their children. Record walks the tree in the same order but only reads,
 * so an input added to a layout must be added there too, or a change to it leaves the record
 * equal.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Keeps the best offer whatever the order: higher priority wins, and equal priorities take the
// larger value. 50 at priority 1 beats 80 at priority 0. Negative values are ignored, as are
// priorities below -1.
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
        // The fitter goes before the group, which reads the rect the fitter may have just resized.
        if (ContentSizeFitter* fitter = parts.fitter; fitter && fitter->isActiveAndEnabled()) fitter->SetLayout(axis);
        if (LayoutGroup* group = parts.layoutGroup; group && group->isActiveAndEnabled()) group->SetLayout(axis);
    }
    // Children come last, because their own groups need the sizes this element's group gave them.
    for (Transform* child : t.Children()) ControlAxis(*child, axis);
}

// Stores an address as two words, low half first, so a replaced or reordered object changes the
// record.
void PushWord(std::vector<uint32_t>& out, const void* p) {
    const auto bits = uint64_t(reinterpret_cast<uintptr_t>(p));
    out.push_back(uint32_t(bits));
    out.push_back(uint32_t(bits >> 32));
}

void PushFloats(std::vector<uint32_t>& out, std::initializer_list<float> values) {
    // Bits, not values: a NaN equals itself, so it does not make two records differ for ever.
    for (float v : values) out.push_back(std::bit_cast<uint32_t>(v));
}

void PushSizes(std::vector<uint32_t>& out, const LayoutSizes& s) {
    PushFloats(out, {s.min, s.preferred, s.flexible});
}

// Mirrors what ControlAxis and the layouts it starts read. `measured`: the element's sizes are
// asked for (its parent is a group, or it fits itself), so its graphic's sizes count.
bool Record(Transform& t, std::vector<uint32_t>& out, bool measured) {
    GameObject* go = t.gameObject();
    PushWord(out, &t);
    if (!go->activeInHierarchy()) {
        // The marks 0, 1 and 2 tell inactive objects, objects without a rect and those with one
        // apart. An inactive object's children are not visited, as in ControlAxis.
        out.push_back(0);
        return false;
    }
    bool lays = false, group = false;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) {
        out.push_back(1);
    } else {
        out.push_back(2);
        PushFloats(out, {rt->anchorMin.x, rt->anchorMin.y, rt->anchorMax.x, rt->anchorMax.y, rt->pivot.x, rt->pivot.y,
                         rt->anchoredPosition.x, rt->anchoredPosition.y, rt->sizeDelta.x, rt->sizeDelta.y});
        const UiParts& parts = rt->parts();
        if (ContentSizeFitter* f = parts.fitter; f && f->isActiveAndEnabled()) {
            PushWord(out, f);
            out.push_back(uint32_t(f->horizontalFit) | uint32_t(f->verticalFit) << 4);
            // A fitter needs its element's own sizes, even when no parent group asks for them.
            lays = measured = true;
        }
        if (LayoutGroup* g = parts.layoutGroup; g && g->isActiveAndEnabled()) {
            PushWord(out, g);
            g->RecordSettings(out);
            lays = group = true;
        }
        if (measured) {
            if (const LayoutElement* le = parts.layoutElement; le && le->isActiveAndEnabled()) {
                PushWord(out, le);
                out.push_back(uint32_t(le->ignoreLayout));
                out.push_back(uint32_t(le->layoutPriority));
                PushFloats(out, {le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight,
                                 le->flexibleWidth, le->flexibleHeight});
            }
            if (const Graphic* g = parts.graphic; g && g->isActiveAndEnabled()) {
                PushWord(out, g);
                PushSizes(out, g->GetLayoutSizes(0));
                PushSizes(out, g->GetLayoutSizes(1));
            }
        }
    }
    // The count marks where each child list ends, so different tree shapes do not produce the same
    // words.
    out.push_back(uint32_t(t.Children().size()));
    // Record stands left of the || on purpose: the other way round, siblings after the first that
    // lays out would be skipped and missing from the record.
    for (Transform* child : t.Children()) lays = Record(*child, out, group) || lays;
    return lays;
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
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
    // Group and graphic offer at priority 0, so a layout element above that overrides them value
    // by value; values it leaves negative still come from them.
    if (const LayoutGroup* group = parts.layoutGroup; group && group->isActiveAndEnabled())
        offer(group->CalculateLayout(axis), 0);
    if (const Graphic* g = parts.graphic; g && g->isActiveAndEnabled()) offer(g->GetLayoutSizes(axis), 0);
    LayoutSizes out;
    // A value nobody offered is still -1 and becomes 0. With minimum 60 and preferred 40,
    // preferred is raised to 60.
    out.min = std::max(min.value, 0.f);
    out.preferred = std::max(out.min, std::max(preferred.value, 0.f));
    out.flexible = std::max(flexible.value, 0.f);
    return out;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (layoutRoot) Rebuild(layoutRoot->transform());
}

bool LayoutRebuilder::RecordInputs(Transform& root, std::vector<uint32_t>& out) {
    // The root starts unmeasured, since the pass runs no group above it that would ask for its
    // sizes.
    return Record(root, out, false);
}

void LayoutRebuilder::Rebuild(Transform& root) {
    ControlAxis(root, 0);
    ControlAxis(root, 1);
}

}  // namespace engine
