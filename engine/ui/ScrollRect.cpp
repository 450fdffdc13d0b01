/*
 * Scrolls a content rect behind a view by changing its anchoredPosition. UpdateBounds measures
 * both in the view's space, and the drag, spring and normalised position code works from those two
 * cached rects, so it has to run again after each move. Drag events place the content directly.
 * LateUpdate runs the spring and the inertia, tracks the speed a release will carry on with, and
 * raises onValueChanged when the bounds or the position differ from those last recorded.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Resistance past the ends: the result grows ever more slowly and stays below viewSize. With a
// view of 400, a pull of 100 gives about 48.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

// One step of a critically damped spring, with e approximating exp(-x). dt must be above zero,
// since the overshoot branch divides by it; that branch lands on the target with no speed left.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.position == b.position && a.size == b.size;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    viewBounds_ = view->rect();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // The view's Transform can lag its rect, and InverseTransformPoint below depends on it.
    view->ForceUpdateRectTransforms();
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& w : corners) {
        const Vec3 p = view->transform().InverseTransformPoint(w);
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // Content smaller than the view rests at its pivot's side.
    const Vec2 excess = viewBounds_.size - size;
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0.f) {
            // The padding goes on the side away from the pivot: view 400, content 100 and pivot 1
            // move the centre by -150, so the top or right edge stays where it was.
            centre[a] -= excess[a] * (c->pivot[a] - 0.5f);
            size[a] = viewBounds_.size[a];
        }
    contentBounds_ = Rect{centre - size * 0.5f, size};
}

// The correction that closes the gap left after moving the content by delta. With the view at
// 0..400 and the content at 0..1000, a delta of 30 bares the left side and gives -30. UpdateBounds
// pads the content to at least the view's size, so opposite edges do not both show a gap.
Vec2 ScrollRect::CalculateOffset(const Vec2& delta) const {
    Vec2 offset(0.f);
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 lo = contentBounds_.min(), hi = contentBounds_.max();
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        const float maxOffset = viewBounds_.max().x - hi.x, minOffset = viewBounds_.min().x - lo.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        const float maxOffset = viewBounds_.max().y - hi.y, minOffset = viewBounds_.min().y - lo.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // An axis that is switched off keeps its present position, whatever the caller computed.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        UpdateBounds();
    }
}

// Content of 1000 in a view of 400 hides 600; with its minimum edge 150 before the view's, the
// result is 0.25. Overscrolled content gives values outside 0..1.
float ScrollRect::Normalized(int axis) {
    UpdateBounds();
    const float hidden = contentBounds_.size[axis] - viewBounds_.size[axis];
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.0001f) return viewBounds_.min()[axis] > contentBounds_.min()[axis] ? 1.f : 0.f;
    return (viewBounds_.min()[axis] - contentBounds_.min()[axis]) / hidden;
}

// Inverse of Normalized. The value is not clamped, and horizontal and vertical are not consulted,
// so code can also place an axis that dragging cannot move.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = contentBounds_.size[axis] - viewBounds_.size[axis];
    const float wantMin = viewBounds_.min()[axis] - value * hidden;
    const float move = wantMin - contentBounds_.min()[axis];
    if (std::fabs(move) > 0.0001f) {
        c->anchoredPosition[axis] += move;
        // Leftover inertia would carry the content away from the position just set.
        velocity[axis] = 0.f;
        UpdateBounds();
    }
}

Vec2 ScrollRect::normalizedPosition() {
    return Vec2(Normalized(0), Normalized(1));
}
void ScrollRect::SetNormalizedPosition(const Vec2& p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(v, 0);
}
float ScrollRect::verticalNormalizedPosition() {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(v, 1);
}

bool ScrollRect::LocalCursor(const Vec2& screen, Vec2& local) const {
    RectTransform* view = ViewRect();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = Vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From the press, not from where the threshold was crossed: the content stays under the finger.
    if (!LocalCursor(e.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vec2 cursor;
    if (!LocalCursor(e.position, cursor)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so resistance and clamping do
    // not build up and the content meets the pointer again on the way back.
    Vec2 position = contentStart_ + (cursor - pointerStart_);
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    // This puts the content on the edge, where Clamped leaves it; Elastic then gives back a
    // reduced part of the overshoot.
    position += offset;
    if (movementType == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.f) position[a] -= RubberDelta(offset[a], viewBounds_.size[a]);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    // Unscaled, so scrolling goes on while game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime;
    const Vec2 offset = CalculateOffset(Vec2(0.f));
    if (dt > 0.f) {
        if (!dragging_ && (offset != Vec2(0.f) || velocity != Vec2(0.f))) {
            Vec2 position = c->anchoredPosition;
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && offset[a] != 0.f) {
                    float speed = velocity[a];
                    position[a] =
                        SmoothDamp(c->anchoredPosition[a], c->anchoredPosition[a] + offset[a], speed, elasticity, dt);
                    if (std::fabs(speed) < 1.f) speed = 0.f;
                    velocity[a] = speed;
                } else if (inertia) {
                    // The power of dt makes the decay independent of the frame rate: at 0.135, a
                    // speed of 1000 is 135 after one second. Speeds below 1 are cut to zero, as
                    // decay alone would trail on.
                    velocity[a] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity[a]) < 1.f) velocity[a] = 0.f;
                    position[a] += velocity[a] * dt;
                } else {
                    velocity[a] = 0.f;
                }
            }
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
            SetContentAnchoredPosition(position);
        }
        // At 60 frames a second each frame takes in about a sixth of the difference, so one jerky
        // frame does not decide the release speed. This reads the previous prevPosition_ and must
        // come before the update below.
        if (dragging_ && inertia) {
            const Vec2 now = (c->anchoredPosition - prevPosition_) / dt;
            velocity = velocity + (now - velocity) * std::min(1.f, dt * 10.f);
        }
    }
    if (!hasPrev_ || !SameRect(viewBounds_, prevView_) || !SameRect(contentBounds_, prevContent_) ||
        c->anchoredPosition != prevPosition_) {
        // The first pass only records a baseline. State is stored before the event, so a move made
        // by a listener is noticed on the next frame.
        const bool report = hasPrev_;
        prevView_ = viewBounds_;
        prevContent_ = contentBounds_;
        prevPosition_ = c->anchoredPosition;
        hasPrev_ = true;
        if (report) onValueChanged.Raise(normalizedPosition());
    }
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = Vec2(0.f);
}

void ScrollRect::Reflect(Fields& f) {
    f("content", content);
    f("viewport", viewport);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("movementType", movementType);
    f("elasticity", elasticity);
    f("inertia", inertia);
    f("decelerationRate", decelerationRate);
}

}  // namespace engine
