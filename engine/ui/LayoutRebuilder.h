#pragma once
// Layout sizes of elements and the layout pass. The pass runs width first, then height (so
// wrapped texts measure at their final width), each top-down: an element's fitter sizes it,
// then its group places its children, then the children do the same.

#include <cstdint>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;
class Transform;

class LayoutUtility {
public:
    // The element's min, preferred (never below min) and flexible sizes on an axis (0 = width,
    // 1 = height): from its layout element where given, else the largest its graphic and
    // layout group ask for; 0 when nothing asks.
    static LayoutSizes GetSizes(const RectTransform& rect, int axis);
    static float GetPreferredWidth(const RectTransform& rect) { return GetSizes(rect, 0).preferred; }
    static float GetPreferredHeight(const RectTransform& rect) { return GetSizes(rect, 1).preferred; }
};

class LayoutRebuilder {
public:
    // Lays out the subtree now instead of at the next UI pass.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    static void Rebuild(Transform& root);
    // Appends everything the pass over the subtree reads (what is active, rect fields, layout
    // settings, the sizes its graphics ask for) to `out`. Two equal records mean the pass would
    // do the same thing twice. False when nothing in the subtree lays anything out.
    static bool RecordInputs(Transform& root, std::vector<uint32_t>& out);
};

}  // namespace engine
