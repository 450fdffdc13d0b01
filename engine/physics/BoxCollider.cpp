/*
 * Keeps a full box size and hands it to the physics world; loading writes size_ directly and
 * relies on Collider::Reflect to mark the shape dirty.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/Reflect.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& s) {
    if (size_ == s) return;
    size_ = s;
    ShapeChanged();
}

void BoxCollider::Reflect(Fields& f) {
    f("size", size_);
    Collider::Reflect(f);
}

void BoxCollider::Describe(Shape& shape) const {
    shape.kind = ShapeKind::Box;
    shape.size = size_;
}

}  // namespace engine
