/*
 * Stores a capsule's radius, height and axis and copies them into a Shape on request. Setting a
 * value it already has returns early, which spares a rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/Reflect.h"

namespace engine {

void CapsuleCollider::SetRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

// Loading bypasses the setters, so one ShapeChanged from Collider::Reflect covers all three
// values.
void CapsuleCollider::Reflect(Fields& f) {
    f("radius", radius_);
    f("height", height_);
    f("direction", direction_);
    Collider::Reflect(f);
}

void CapsuleCollider::Describe(Shape& shape) const {
    shape.kind = ShapeKind::Capsule;
    shape.radius = radius_;
    shape.height = height_;
    shape.direction = direction_;
}

}  // namespace engine
