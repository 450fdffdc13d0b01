#pragma once
// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of itself), the pivot's offset from the anchors, and the size beyond the
// anchors' span. The object's Transform carries rotation and scale; its local x and y follow
// the rect (written on every UI pass and by ForceUpdateRectTransforms). Moving the Transform
// directly (a position tween, SetParent keeping the world pose) is folded back into
// anchoredPosition at the next pass, so either way of moving an element works. Until then the
// Transform lags the rect: call ForceUpdateRectTransforms before reading world positions or
// re-parenting (keeping the world pose) an element whose rect changed in this frame.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;

// The UI components of one object (the first of each kind).
struct UiParts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* layoutElement = nullptr;
};

struct Rect {
    Vec2 position{0.f, 0.f};  // the minimum corner
    Vec2 size{0.f, 0.f};

    Vec2 min() const { return position; }
    Vec2 max() const { return position + size; }
    Vec2 center() const { return position + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(const Vec2& p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x && p.y <= position.y + size.y;
    }
};

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};

    // In the element's own space (the pivot is the origin), from the current parent size.
    Rect rect() const;
    RectTransform* parentRect() const;

    // Corner offsets from the anchors (lower-left and upper-right).
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.f) - pivot); }
    void SetOffsetMin(const Vec2& v);
    void SetOffsetMax(const Vec2& v);

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` away from it, with this size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent: anchors 0..1, no offsets; keepPivot false also centres the pivot.
    void StretchToParent(bool keepPivot = true);

    // Bottom-left, top-left, top-right, bottom-right. Local: in the element's space. World: in
    // screen pixels for screen-space canvases, world units for world-space ones.
    void GetLocalCorners(Vec3 (&corners)[4]) const;
    void GetWorldCorners(Vec3 (&corners)[4]);

    // Brings the Transforms of this element and its ancestors up to date with their rects now,
    // instead of at the next UI pass.
    void ForceUpdateRectTransforms();

    // Found once and kept while the object's components stay the same: the UI pass asks for
    // them on every element every frame.
    const UiParts& parts() const;
    // Of the object's rect, when it has one.
    static const UiParts* PartsOf(const GameObject* object);

    std::string_view ClassName() const override { return "RectTransform"; }
    void Reflect(Fields& f) override;

private:
    friend class Canvas;
    friend class UiSystem;

    Vec2 SizeIn(const Vec2& parentSize) const;
    // The pivot's position in the parent's space, for a parent of this size and pivot.
    Vec2 PositionIn(const Vec2& parentSize, const Vec2& parentPivot) const {
        const Vec2 reference = anchorMin + (anchorMax - anchorMin) * pivot;
        return -parentPivot * parentSize + parentSize * reference + anchoredPosition;
    }
    // Writes the local x, y of the Transform, first taking in any move made to it directly.
    void SyncTransform(const Vec2& parentSize, const Vec2& parentPivot);
    Canvas* ScreenRootCanvas() const;  // the root screen-space canvas on this object, if any

    Ref<Canvas> canvas_;  // set by a Canvas on the same object
    mutable UiParts parts_;
    mutable uint32_t partsVersion_ = 0;  // of the object's component list they were found in
    mutable bool partsKnown_ = false;
    mutable uint32_t checkedPass_ = 0;
    // Non-zero while a UI pass runs: parts found in that pass are taken as they are.
    static inline uint32_t trustedPass_ = 0;
    Vec2 written_{0.f, 0.f};
    bool hasWritten_ = false;
};

}  // namespace engine
