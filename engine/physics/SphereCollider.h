#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// The radius scales with the largest axis of the Transform's scale.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

    std::string_view ClassName() const override { return "SphereCollider"; }
    void Reflect(Fields& f) override;
    void Describe(Shape& shape) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
