/*
 * Stores one radius and describes it to the physics layer as a sphere; setting a different value
 * reports a shape change.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/Reflect.h"

namespace engine {

void SphereCollider::SetRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::Reflect(Fields& f) {
    f("radius", radius_);
    Collider::Reflect(f);
}

void SphereCollider::Describe(Shape& shape) const {
    shape.kind = ShapeKind::Sphere;
    shape.radius = radius_;
}

}  // namespace engine
