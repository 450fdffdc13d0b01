/*
 * A box-shaped collider, one unit per side by default; size changes go through SetSize so that a
 * registered shape gets rebuilt.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& s);

    std::string_view ClassName() const override { return "BoxCollider"; }
    void Reflect(Fields& f) override;
    void Describe(Shape& shape) const override;

private:
    Vec3 size_{1.f};
};

}  // namespace engine
