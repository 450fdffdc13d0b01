/*
 * Derives an element's rect from its anchors, pivot and parent, and keeps its Transform in step.
 * Sizes are not cached: rect() climbs the parents on each call until a screen root canvas or a
 * parent without a rect ends the climb. ForceUpdateRectTransforms climbs the same way but writes
 * positions on the way back down. Sibling components are cached by parts(), which the layout code
 * reads.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().Parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// Only an enabled root canvas outside world space sizes its own element; otherwise the element
// follows its anchors like any other.
Canvas* RectTransform::ScreenRootCanvas() const {
    Canvas* c = canvas_.Get();
    return c && c->isActiveAndEnabled() && c->renderMode != RenderMode::WorldSpace && c->isRootCanvas() ? c : nullptr;
}

Vec2 RectTransform::SizeIn(const Vec2& parentSize) const {
    if (const Canvas* c = ScreenRootCanvas()) return c->SizeInCanvasUnits();
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();
    // Without a parent rect the anchors span nothing, and sizeDelta alone is the size.
    const Vec2 size = SizeIn(p ? p->rect().size : Vec2(0.f));
    // The rect's origin is the pivot: size 100 with pivot 0.5 starts at -50.
    return Rect{-pivot * size, size};
}

// Moves the lower-left corner and leaves the upper-right one in place. Raising it by 10 with pivot
// 0.25 shrinks the size by 10 and moves the pivot by 7.5.
void RectTransform::SetOffsetMin(const Vec2& v) {
    const Vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += d * (Vec2(1.f) - pivot);
}

void RectTransform::SetOffsetMax(const Vec2& v) {
    const Vec2 d = v - offsetMax();
    sizeDelta += d;
    // The pivot takes its share of the growth, which keeps the lower-left corner where it was.
    anchoredPosition += d * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = int(axis);
    const RectTransform* p = parentRect();
    const float parent = p ? p->rect().size[i] : 0.f;
    // Solves SizeIn for sizeDelta: a size of 300 in a parent of 400 with anchors half the parent
    // apart needs 100.
    sizeDelta[i] = size - parent * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float a = end ? 1.f : 0.f;
    anchorMin[i] = a;
    anchorMax[i] = a;
    sizeDelta[i] = size;
    // Measured from the chosen edge to the pivot, with y up. Inset 10, size 40 and pivot 0.5 give
    // -30 from the top or right, 30 from the bottom or left.
    anchoredPosition[i] = end ? -inset - size * (1.f - pivot[i]) : inset + size * pivot[i];
}

void RectTransform::StretchToParent(bool keepPivot) {
    anchorMin = Vec2(0.f);
    anchorMax = Vec2(1.f);
    if (!keepPivot) pivot = Vec2(0.5f);
    anchoredPosition = Vec2(0.f);
    sizeDelta = Vec2(0.f);
}

void RectTransform::GetLocalCorners(Vec3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = Vec3(r.position.x, r.position.y, 0.f);
    corners[1] = Vec3(r.position.x, r.position.y + r.size.y, 0.f);
    corners[2] = Vec3(r.position.x + r.size.x, r.position.y + r.size.y, 0.f);
    corners[3] = Vec3(r.position.x + r.size.x, r.position.y, 0.f);
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) {
    // Brings the Transforms up to date first, since changed fields reach them only through a sync.
    ForceUpdateRectTransforms();
    GetLocalCorners(corners);
    for (Vec3& c : corners) c = transform().TransformPoint(c);
}

void RectTransform::SyncTransform(const Vec2& parentSize, const Vec2& parentPivot) {
    Transform& t = transform();
    const Vec3 local = t.LocalPosition();
    // Moved since the last write (in the current parent's space, also after a re-parenting
    // that kept the world pose): the element is where its Transform says.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        anchoredPosition = Vec2(local.x, local.y) - (PositionIn(parentSize, parentPivot) - anchoredPosition);
    // Taken after any outside move was adopted, so that move is kept rather than overwritten.
    // Remembering it lets the next call tell later moves apart. On the first call the fields win
    // over the Transform's x and y; z is left alone.
    written_ = PositionIn(parentSize, parentPivot);
    hasWritten_ = true;
    t.SetLocalPosition(Vec3(written_, local.z));
}

void RectTransform::ForceUpdateRectTransforms() {
    if (Canvas* c = ScreenRootCanvas()) {
        c->PlaceRoot();
        return;
    }
    RectTransform* p = parentRect();
    if (!p) return;  // under a plain Transform: the Transform is the truth
    // Parents first: this position depends on the parent's size, and syncing the parent may change
    // its fields.
    p->ForceUpdateRectTransforms();
    const Rect pr = p->rect();
    SyncTransform(pr.size, p->pivot);
}

const UiParts& RectTransform::parts() const {
    // Nothing adds or removes components during a UI pass: one check per pass is enough.
    if (trustedPass_ != 0 && checkedPass_ == trustedPass_) return parts_;
    // While trustedPass_ is 0 the early return above is off, and each call compares the component
    // version instead.
    checkedPass_ = trustedPass_;
    const GameObject* go = gameObject();
    if (partsKnown_ && partsVersion_ == go->ComponentsVersion()) return parts_;

    // Emptied before the scan, so pointers to removed components do not survive.
    parts_ = UiParts{};
    partsVersion_ = go->ComponentsVersion();
    for (const auto& c : go->Components()) {
        Component* p = c.get();
        if (p == this) continue;
        // The first component of a type takes the slot. True means this component took it, which
        // ends the chain below, so one component fills at most one slot.
        auto take = [p](auto*& slot) {
            using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
            if (!slot) slot = dynamic_cast<T*>(p);
            return slot == p;
        };
        take(parts_.graphic) || take(parts_.canvas) || take(parts_.group) || take(parts_.layoutGroup) ||
            take(parts_.fitter) || take(parts_.layoutElement);
    }
    partsKnown_ = true;
    return parts_;
}

// Points into the element's own cache, so the contents change when the components are scanned
// again.
const UiParts* RectTransform::PartsOf(const GameObject* object) {
    const RectTransform* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    return rt ? &rt->parts() : nullptr;
}

void RectTransform::Reflect(Fields& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
}

}  // namespace engine
