#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; height is end to end, caps included, and never less than
// the diameter.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }  // 0 X, 1 Y, 2 Z
    void SetDirection(int axis);

    std::string_view ClassName() const override { return "CapsuleCollider"; }
    void Reflect(Fields& f) override;
    void Describe(Shape& shape) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
