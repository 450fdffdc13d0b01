#pragma once
// Layout groups place and size their children in a row or a column. Children taking part:
// active, with a rect, not marked ignoreLayout. Along the row each child gets its preferred
// size (squeezed towards its minimum when space is short, grown by its flexible share when
// there is surplus); across it, the inner size clamped to its sizes. childControl* off leaves
// a child's own size on that axis and only positions it. Columns run top to bottom.
// Layouts run on every UI pass and on LayoutRebuilder::ForceRebuildLayoutImmediate.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;
class Transform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Reflect(Fields& f);
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The group's own sizes on an axis (0 = width, 1 = height), from its children.
    virtual LayoutSizes CalculateLayout(int axis) const = 0;
    // Places the children along an axis inside the group's current rect.
    virtual void SetLayout(int axis) = 0;
    // Every setting of the group that its layout reads, for the layout pass's change check.
    virtual void RecordSettings(std::vector<uint32_t>& out) const;

    // The child takes part in its parent's layout; its rect is returned.
    static RectTransform* LayoutChild(const Transform& child);

    std::string_view ClassName() const override { return "LayoutGroup"; }
    void Reflect(Fields& f) override;

protected:
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    LayoutSizes CalculateLayout(int axis) const override;
    void SetLayout(int axis) override;
    void RecordSettings(std::vector<uint32_t>& out) const override;

    std::string_view ClassName() const override { return "HorizontalOrVerticalLayoutGroup"; }
    void Reflect(Fields& f) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    template <class Fn>
    void ForEachChild(Fn&& fn) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::string_view ClassName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::string_view ClassName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace engine
