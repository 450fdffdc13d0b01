#pragma once
// The visible tracer of a unit's shot: flies to where the shot went, then goes back to its pool.

#include <string_view>

#include "Common.h"
#include "engine/tween/Tween.h"

namespace game {

class BulletRay : public Component {
public:
    float Speed = 50.f;  // world units per second

    // Fly from where the tracer was placed to `pos`; deactivate on arrival.
    void Init(const Vec3& pos);

    void OnDisable() override;

    std::string_view ClassName() const override { return "BulletRay"; }
    void Reflect(Fields& f) override;

private:
    engine::Tween flight_;
};

}  // namespace game
